/*
 * Turns the command line into an `Options` value in one pass from left to right, starting after
 * the program name. Flags set a bool, text options copy the next argument, and numeric ones go
 * through `ParseNumber` and then a range check before they are stored. The first bad argument ends
 * the pass with an empty optional and a message in `error`.
 */
#include "app/Options.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/CharConv.h"

namespace cw::app {
namespace {
// Whole text only; "nan" and "inf" are no numbers here.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (!ParseAll(s.data(), s.data() + s.size(), out)) return false;
    // Range checks alone would not stop a NaN: `s < 0` is false for it, so --seconds would accept
    // it.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}
}  // namespace

const char* Usage() {
    return "usage: crashwave [--headless] [--content DIR] [--prefs PATH|:memory:] [--scene NAME]\n"
           "                 [--seconds S] [--frames N] [--dt S] [--seed N] [--log] [--autoplay]\n"
           "                 [--script FILE] [--screenshot FILE] [--width W --height H] [--touch-controls]\n"
           "                 [--developer]\n";
}

// Options not given keep the defaults of `Options`, and a repeated one takes its last value.
// `error` is left untouched on success, so test the returned optional, not the text.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            // Only the end of the arguments counts as a missing value: `--scene --log` sets the
            // scene to "--log" and leaves logging alone.
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Advancing `i` here keeps the loop from reading the value as an option.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--log") o.log = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--developer") o.developer = true;
        else if (a == "--touch-controls") o.touchControls = true;
        else if (a == "--content") { if (!value(o.contentDir)) return {}; }
        else if (a == "--prefs") { if (!value(o.prefsPath)) return {}; }
        else if (a == "--scene") { if (!value(o.scene)) return {}; }
        else if (a == "--script") { if (!value(o.script)) return {}; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return {}; }
        else if (a == "--seconds") {
            double s;
            if (!value(v)) return {};
            // The comma expression sets `error` first, then returns the empty optional.
            if (!ParseNumber(v, s) || s < 0) return error = "--seconds expects a finite number of seconds >= 0, got \"" + v + "\"", std::nullopt;
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return {};
            if (!ParseNumber(v, n) || n < 0) return error = "--frames expects a whole number >= 0, got \"" + v + "\"", std::nullopt;
            o.frames = n;
        } else if (a == "--dt") {
            float d;
            if (!value(v)) return {};
            if (!ParseNumber(v, d) || !(d > 0) || d > 1) return error = "--dt expects seconds in (0, 1], got \"" + v + "\"", std::nullopt;
            o.dt = d;
        } else if (a == "--seed") {
            uint64_t s;
            if (!value(v)) return {};
            if (!ParseNumber(v, s)) return error = "--seed expects a whole number >= 0, got \"" + v + "\"", std::nullopt;
            o.seed = s;
        } else if (a == "--width" || a == "--height") {
            int n;
            if (!value(v)) return {};
            if (!ParseNumber(v, n) || n < 16 || n > 8192) return error = a + " expects pixels in 16..8192, got \"" + v + "\"", std::nullopt;
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--help" || a == "-h") {
            // An empty `error` with no result marks a request for help, as against a failure,
            // which has a message.
            error = "";
            return {};
        } else {
            error = "unknown option \"" + a + "\"";
            return {};
        }
    }
    return o;
}

}  // namespace cw::app
