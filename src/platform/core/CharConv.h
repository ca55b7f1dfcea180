// std::from_chars / std::to_chars for numbers, also where the standard library has them for
// integers only (emscripten's libc++): there floats go through strtod and %g, C locale.
#pragma once

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace cw {

// The whole of [begin, end) as a number of type T, as std::from_chars reads it.
template <class T>
bool ParseAll(const char* begin, const char* end, T& out) {
#ifndef __cpp_lib_to_chars
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes no blanks and no '+'; strtod would.
        if (begin == end || *begin == '+' || std::isspace(static_cast<unsigned char>(*begin))) return false;
        const std::string text(begin, end);
        char* stop = nullptr;
        errno = 0;
        const double v = std::strtod(text.c_str(), &stop);
        if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
        out = static_cast<T>(v);
        return true;
    } else
#endif
    {
        auto r = std::from_chars(begin, end, out);
        return r.ec == std::errc() && r.ptr == end;
    }
}

// The shortest text that reads back as `f`.
inline std::string PrintShortest(float f) {
    char buf[32];
#ifdef __cpp_lib_to_chars
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
#else
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
#endif
}

}  // namespace cw
