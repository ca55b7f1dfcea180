/*
 * Makes the name "Transform" resolvable in the given registry, so content can refer to that
 * component.
 */
#include "platform/content/ContentTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Transform.h"

namespace cw {

void RegisterContentTypes(TypeRegistry& types) { RegisterComponentType<Transform>(types, "Transform"); }

}  // namespace cw
