// libFuzzer target: the text of a --script file. A bad line is an error naming the line; every
// line accepted holds finite times and values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto lines = cw::app::ParseScriptText(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!lines) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();  // every error names the script
        return 0;
    }
    for (const cw::app::ScriptLine& l : *lines)
        if (!std::isfinite(l.time) || l.time < 0 || !std::isfinite(l.value) || !std::isfinite(l.duration)) std::abort();
    return 0;
}
