// The one reader of JSON content files. Every error reads "FILE: line L, column C: problem" (or
// "FILE: problem" where there is no place), and nothing the library throws gets past it: bad
// syntax, a number beyond double range and nesting deeper than kMaxDepth all become ContentError.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cw {

class JsonFile {
public:
    // Arrays and objects nest at most this deep: the shipped files stay under 20, and everything
    // that walks a document (loaders, error messages, template prefetch) may then recurse safely.
    static constexpr int kMaxDepth = 64;

    static nlohmann::json Read(const std::string& path);
    // `text` as the contents of `file` (named in errors).
    static nlohmann::json Parse(const std::string& text, const std::string& file);
};

}  // namespace cw
