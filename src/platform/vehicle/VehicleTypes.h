// Registers the vehicle package with a type registry (called by the host).
#pragma once

namespace cw {

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& types);

}  // namespace cw
