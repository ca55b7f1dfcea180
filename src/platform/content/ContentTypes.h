// Registers the runtime's own component (the Transform) with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterContentTypes(TypeRegistry& types);

}  // namespace cw
