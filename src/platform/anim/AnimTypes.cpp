/*
 * Registers Animator under its type name, then has AnimatorController register its own kind with
 * the same registry.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/TypeRegistry.h"

namespace cw {

void RegisterAnimTypes(TypeRegistry& types) {
    RegisterComponentType<Animator>(types, "Animator");
    AnimatorController::RegisterKind(types);
}

}  // namespace cw
