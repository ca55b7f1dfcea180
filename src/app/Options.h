// Command-line options of the crashwave executable.
#pragma once

#include <optional>
#include <string>

namespace cw::app {

struct Options {
    bool headless = false;
    std::string contentDir;
    std::string prefsPath;
    std::string scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<float> dt;
    uint64_t seed = 1;
    bool log = false;
    bool autoplay = false;
    bool developer = false;  // the garage shows its developer corner (coins, unlock all, reset)
    std::string script;
    std::string screenshot;
    int width = 1280, height = 720;
    bool touchControls = false;  // show the on-screen driving controls without waiting for a touch
};

// Parses argv; on bad options returns nothing and sets `error` to a message for the user.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace cw::app
