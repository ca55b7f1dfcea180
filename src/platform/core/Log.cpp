/*
 * Copies each line to every registered capture, then passes it to the sink if one is set. The
 * captures and the sink share one process-wide state, and a capture is registered exactly from its
 * construction to its destruction.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace cw {
namespace {
// The log is process-wide (lines come from every subsystem and from worker-free main-thread code).
struct LogState {
    Log::Sink sink;
    std::vector<Log::Capture*> captures;
};
// Built on first use, so logging also works during the static initialisation of other files.
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Debug(std::string_view line) { Write(Level::Debug, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    // The text is copied because the view need not outlive the call.
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(line)});
    if (s.sink) s.sink(level, line);
}

// Registers its own address, so a capture must stay where it was built.
Log::Capture::Capture() { State().captures.push_back(this); }
Log::Capture::~Capture() {
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<std::string> Log::Capture::debugLines() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == Level::Debug) out.push_back(l.text);
    return out;
}
std::vector<std::string> Log::Capture::errorLines() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == Level::Error) out.push_back(l.text);
    return out;
}
bool Log::Capture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace cw
