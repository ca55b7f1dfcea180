// The debug and error log: plain lines without prefix. Tests read them back through a capture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Log {
public:
    enum class Level { Debug, Error };
    struct Line {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Where lines go besides the captures (the executable's --log writes them to stdout/stderr).
    static void SetSink(Sink sink);

    // Records every line written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& lines() const { return lines_; }
        std::vector<std::string> debugLines() const;
        std::vector<std::string> errorLines() const;
        bool Contains(std::string_view text) const;  // any line equal to text
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
    };

private:
    static void Write(Level level, std::string_view line);
};

}  // namespace cw
