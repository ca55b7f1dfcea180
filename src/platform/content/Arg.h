// The argument of a designer-bound call or a message: nothing, a number, a flag, a string or an
// object reference.
#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace cw {

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

std::string ArgToString(const Arg& a);

}  // namespace cw
