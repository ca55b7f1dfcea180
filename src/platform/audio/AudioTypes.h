// Registers audio sources, the listener and clip files with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace cw
