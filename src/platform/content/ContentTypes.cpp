#include "platform/content/ContentTypes.h"

#include "platform/content/Reflect.h"

namespace cw {

void RegisterContentTypes(TypeRegistry& types) { RegisterComponentType<Transform>(types, "Transform"); }

}  // namespace cw
