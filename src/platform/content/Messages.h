// Calling operations by name: messages to every component of an object, and designer-bound calls
// to one component. A component class lists these operations with TypeBuilder::Op.
#pragma once

#include <string_view>

#include "platform/content/Arg.h"
#include "platform/core/SceneObject.h"

namespace cw {

enum class Receiver { Optional, Required };

// Calls `name` on every component of `obj` that offers it. With Receiver::Required an error is
// logged when none does. Returns how many components received it.
int SendMessage(SceneObject& obj, std::string_view name, const Arg& arg = {}, Receiver receiver = Receiver::Optional);

// Calls operation `name` of `c`; false (and an error line) when it has none or the argument does
// not fit.
bool CallOperation(Component& c, std::string_view name, const Arg& arg = {});

}  // namespace cw
