// Registers the game's components and data assets with a type registry (main and the test fixtures
// pass it to the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace cw
