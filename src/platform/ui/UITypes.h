// Registers the UI toolkit with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterUITypes(TypeRegistry& types);

}  // namespace cw
