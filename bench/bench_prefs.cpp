// Cost of preference store writes and reads: a file store (WAL, synchronous=NORMAL) against memory.
// The file lives under the temp directory ($TMPDIR); point that at the disk you care about.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

class TempStoreFile {
public:
    TempStoreFile() : dir_(fs::temp_directory_path() / ("cw-bench-prefs-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TempStoreFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "prefs.sqlite").string(); }

private:
    fs::path dir_;
};

// Keys shaped like the game's own (car name + weapon name + suffix).
std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("PlayerCar(Clone)_Weapon" + std::to_string(i) + "_Damage");
    return keys;
}

constexpr int kWrites = 1000;

// One iteration = one SetInt, a committed transaction of its own; 1,000 per run over 100 keys.
void BM_SetInt_File(benchmark::State& state) {
    TempStoreFile file;
    cw::PrefStore store(file.path());
    const auto keys = MakeKeys(100);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt_File)->Iterations(kWrites)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_SetInt_Memory(benchmark::State& state) {
    cw::PrefStore store(":memory:");
    const auto keys = MakeKeys(100);
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i % keys.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt_Memory)->Iterations(kWrites)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A stored key, as the garage reads the coin balance every frame.
void BM_GetInt_File(benchmark::State& state) {
    TempStoreFile file;
    cw::PrefStore store(file.path());
    const auto keys = MakeKeys(100);
    for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int>(k));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt_File)->Unit(benchmark::kMicrosecond);

void BM_GetInt_File_Absent(benchmark::State& state) {
    TempStoreFile file;
    cw::PrefStore store(file.path());
    store.SetInt("Currency", 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("NeverStored", 7));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt_File_Absent)->Unit(benchmark::kMicrosecond);

// Opening an existing store: checks, WAL switch and statement preparation, once per launch.
void BM_Open_File(benchmark::State& state) {
    TempStoreFile file;
    {
        cw::PrefStore store(file.path());
        for (const auto& k : MakeKeys(100)) store.SetInt(k, 1);
    }
    for (auto _ : state) {
        cw::PrefStore store(file.path());
        benchmark::DoNotOptimize(store.HasKey("Currency"));
    }
}
BENCHMARK(BM_Open_File)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
