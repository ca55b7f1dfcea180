// Registers rigid bodies and colliders with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace cw
