// libFuzzer target: the command line, one argument per line of the input. Options are accepted
// only with sane values (finite seconds, sizes in range), or refused with a message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"crashwave"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::string error;
    const auto o = cw::app::ParseOptions(static_cast<int>(args.size()), argv.data(), error);
    if (!o) return 0;
    if (o->seconds && (!std::isfinite(*o->seconds) || *o->seconds < 0)) std::abort();
    if (o->dt && !(*o->dt > 0 && *o->dt <= 1)) std::abort();
    if (o->width < 16 || o->width > 8192 || o->height < 16 || o->height > 8192) std::abort();
    return 0;
}
