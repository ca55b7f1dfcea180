// Bad content: the message names the file, the JSON path and what was expected.
#pragma once

#include <stdexcept>
#include <string>

namespace cw {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cw
