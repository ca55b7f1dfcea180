// Timed script lines for headless runs and tests. T is seconds of unscaled time since start:
//   T click PATH | T button NAME | T axis NAME VALUE DURATION | T call PATH TYPE.OPERATION [ARG]
//   T print PATH TYPE.FIELD | T screenshot FILE | T quit
// PATH is an object path from the scene root ("HUD/Entrance/Start") or @TYPE, the first active
// object carrying component TYPE.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Arg.h"

namespace cw {
class Engine;
}

namespace cw::app {

struct ScriptLine {
    double time = 0;
    std::string verb;
    std::string path;    // click, call, print
    std::string name;    // button, axis; TYPE for call/print; FILE for screenshot
    std::string member;  // OPERATION or FIELD
    float value = 0, duration = 0;
    Arg arg;
    int lineNumber = 0;
};

// Parses a script file; on a bad line returns nothing with `error` naming the file and line.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& file, std::string& error);
// The same for the text of a script; `file` names it in errors.
std::optional<std::vector<ScriptLine>> ParseScriptText(const std::string& script, const std::string& file,
                                                       std::string& error);

class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
    // Runs the lines that are due at `time` (before the frame). Returns false after "quit".
    bool RunDue(Engine& engine, double time);
    int failures() const { return failures_; }
    bool done() const { return next_ >= lines_.size(); }

    // Screenshots are taken by whoever renders; the runner only asks for them.
    std::vector<std::string> screenshotRequests;
    // Clicks go through the UI's pointer path; set by whoever owns the UI input.
    std::function<bool(Engine&, const std::string& path, std::string& why)> click;

private:
    void Run(Engine& engine, const ScriptLine& l);
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    struct AxisHold {
        std::string name;
        double until;
    };
    std::vector<AxisHold> holds_;
    int failures_ = 0;
};

}  // namespace cw::app
