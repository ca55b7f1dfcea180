// Registers animators and their controller files with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& types);

}  // namespace cw
