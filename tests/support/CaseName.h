// Readable names for the cases of parameterised tests: GoogleTest takes letters, digits and '_'
// only, and without a name it prints the case's raw bytes.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

namespace cw::test {

inline std::string CaseName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// 9.9 -> "9_9", -1 -> "_1".
inline std::string CaseNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return CaseName(buf);
}

}  // namespace cw::test
