/*
 * Passes enabling on to the scene and keeps the component's routines: StartRoutine lists and runs
 * one, and StopAllRoutines or destruction stops them.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace cw {

Component::~Component() {
    for (auto& r : routines_) r->Stop();
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    owner_->scene().SetComponentEnabled(*this, enabled);
}

std::shared_ptr<RoutineState> Component::StartRoutine(Routine routine) {
    auto state = routine.Release(this);
    if (!owner_->activeInHierarchy() || !owner_->scene().live() || owner_->destroyed()) {
        Log::Error("StartRoutine: " + owner_->Path() + " is not active; the routine does not run");
        // The caller still gets a state, already stopped, rather than null.
        state->Stop();
        return state;
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
    // Listed before Resume, since RoutineScheduler::Enqueue finds a state only through this list.
    routines_.push_back(state);
    state->Resume();  // up to the first wait, at once
    return state;
}

void Component::StopAllRoutines() {
    // Emptied first, so whatever Stop runs cannot alter the vector being walked.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) r->Stop();
}

}  // namespace cw
