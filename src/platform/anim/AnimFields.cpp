// The fields and operations the animation components offer to data files. They live here, not in
// each component's source, so that only these files compile the reflection templates.

#include "platform/anim/Animator.h"
#include "platform/content/Reflect.h"

namespace cw {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
}

}  // namespace cw
