// Plays through OpenAL Soft's wave-file output (no sound card needed) and listens to the file.
// The mixer runs on its own thread in real time, so the test waits for the file to fill; it
// never measures time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// The 16-bit samples written so far, interleaved (after the header's "data" tag).
std::vector<int16_t> ReadSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string s(b.begin(), b.end());
    const size_t data = s.find("data");
    if (data == std::string::npos) return {};
    std::vector<int16_t> out;
    for (size_t i = data + 8; i + 1 < b.size(); i += 2)
        out.push_back(static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8)));
    return out;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

// OpenAL Soft reads its configuration once per process, so every test here uses the same one:
// stereo 16-bit at 22050 Hz into one file path, rewritten by each device.
class WaveOutput {
public:
    WaveOutput() {
        dir_ = fs::temp_directory_path() / ("cw-openal-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        wav = dir_ / "out.wav";
        const fs::path conf = dir_ / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo"
                            << "\nsample-type = int16\nfrequency = 22050\n[wave]\nfile = " << wav.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~WaveOutput() {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path wav;

private:
    fs::path dir_;
};

std::unique_ptr<AudioClip> SquareTone() {
    std::vector<int16_t> tone(22050 * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(((i / 25) % 2 ? 1 : -1) * 12000);
    return AudioClip::FromSamples("tone", 22050, 1, std::move(tone));
}

// Runs frames until `done` holds for what the file has so far (a generous bound, normally a few
// dozen rounds).
template <class Done>
bool RunUntil(Engine& engine, const fs::path& wav, std::vector<int16_t>& heard, Done done) {
    for (int i = 0; i < 400; ++i) {
        engine.Frame(1.0f / 60);
        heard = ReadSamples(wav);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(OpenALOutput, APlayedClipIsHeardAndAPausedListenerIsSilent) {
    WaveOutput out;
    std::vector<int16_t> heard;
    size_t pausedAt = 0;
    {
        EngineConfig cfg;
        cfg.headless = false;
        EngineHost engineHost(cfg);
        Engine& engine = engineHost.engine();
        if (!AudioSystem::Of(engine).hasOutput()) GTEST_SKIP() << "OpenAL could not open its wave output";
        engine.scene().CreateObject("Camera")->AddComponent<AudioListener>();
        auto clip = SquareTone();
        auto* source = engine.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->clip = Ref<AudioClip>(clip.get());
        source->loop = true;
        source->Play();
        ASSERT_TRUE(RunUntil(engine, out.wav, heard, [&] { return Peak(heard, 0, heard.size()) > 4000; }))
            << "the clip was never heard";

        AudioSystem::Of(engine).SetPaused(true);
        engine.Frame(1.0f / 60);
        pausedAt = ReadSamples(out.wav).size();
        // What the mixer had already rendered may still be written; look well past it.
        ASSERT_TRUE(RunUntil(engine, out.wav, heard, [&] { return heard.size() > pausedAt + 22050; }));
    }
    const size_t quietFrom = pausedAt + 22050 / 2;  // a quarter second of stereo
    EXPECT_GT(heard.size(), quietFrom + 1000);
    EXPECT_LT(Peak(heard, quietFrom, heard.size()), 50) << "sound while the listener is paused";
}

TEST(OpenALOutput, ASourceToTheListenersRightIsLouderOnTheRight) {
    WaveOutput out;
    std::vector<int16_t> heard;
    {
        EngineConfig cfg;
        cfg.headless = false;
        EngineHost engineHost(cfg);
        Engine& engine = engineHost.engine();
        if (!AudioSystem::Of(engine).hasOutput()) GTEST_SKIP() << "OpenAL could not open its wave output";
        engine.scene().CreateObject("Camera")->AddComponent<AudioListener>();  // at the origin facing +z
        auto clip = SquareTone();
        SceneObject* speaker = engine.scene().CreateObject("Speaker");
        speaker->transform().SetPosition({5, 0, 0});
        auto* source = speaker->AddComponent<AudioSource>();
        source->clip = Ref<AudioClip>(clip.get());
        source->loop = true;
        source->spatialBlend = 1;
        source->maxDistance = 50;
        source->Play();
        ASSERT_TRUE(RunUntil(engine, out.wav, heard, [&] { return heard.size() > 2 * 22050; }));
    }
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < heard.size(); i += 2) {
        left += std::abs(int(heard[i]));
        right += std::abs(int(heard[i + 1]));
    }
    EXPECT_GT(right, 1.5 * left);
}

// A windowed run on a machine without a usable device: one log line, then silence; the models
// still work.
TEST(OpenALOutput, NoDeviceIsLoggedOnceAndTheModelsRunOn) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    {
        Log::Capture log;
        EngineConfig cfg;
        cfg.headless = false;
        EngineHost engineHost(cfg);
        Engine& engine = engineHost.engine();
        auto clip = AudioClip::FromSamples("tone", 1000, 1, std::vector<int16_t>(500, 100));
        AudioSource* sources[2];
        for (auto*& s : sources) {
            s = engine.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
            s->clip = Ref<AudioClip>(clip.get());
            s->Play();
        }
        if (AudioSystem::Of(engine).hasOutput()) GTEST_SKIP() << "this process already chose a working driver";
        engine.Frame(0.25f);
        EXPECT_TRUE(sources[1]->isPlaying());
        engine.Frame(0.25f);
        EXPECT_FALSE(sources[1]->isPlaying());
        int lines = 0;
        for (const auto& l : log.debugLines()) lines += l.rfind("Audio: ", 0) == 0;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(log.errorLines().empty());
    }
    unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace cw
