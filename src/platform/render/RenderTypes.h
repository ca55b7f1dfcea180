// Registers cameras, lights, meshes, particles and mesh files with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);

}  // namespace cw
