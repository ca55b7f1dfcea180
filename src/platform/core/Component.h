// Component: behaviour attached to one SceneObject for its whole life. Lifecycle hooks are all
// optional; the engine calls Update/FixedUpdate/LateUpdate only on types that override them.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace cw {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
class Routine;
struct RoutineState;

namespace hook {
enum : uint32_t {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    CollisionEnter = 1u << 3,
    TriggerEnter = 1u << 4,
    TriggerStay = 1u << 5,
};
}

class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The engine this component runs in: its services are reached from it (`PhysicsWorld::Of(engine())`).
    Engine& engine() const { return *engine_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of the live scene, and not destroyed.
    bool isActiveAndEnabled() const { return enableCalled_; }
    const TypeInfo* typeInfo() const { return typeInfo_; }
    uint32_t hooks() const { return hooks_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}

    // Runs just before each drawn frame for a component that joined DrawnWork.
    virtual void OnBeforeDraw() {}

    // True for a component that reads its object's pose only to draw it (a mesh renderer): an
    // animator may leave the pose of a subtree of such components until a frame is drawn.
    virtual bool onlyDraws() const { return false; }
    // For one that does: how far from its object's origin, in the object's own units, what it
    // draws reaches (an animator tests that against the views a frame is drawn from).
    virtual float drawReach() const { return 0; }

    // Runs the routine up to its first wait at once; it resumes at step 6 of later frames and stops
    // when this component is disabled, its object deactivated, or either destroyed.
    std::shared_ptr<RoutineState> StartRoutine(Routine routine);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    // Its object's scene's, which never changes: kept here because updates ask for it every frame.
    Engine* engine_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool queuedForStart_ = false;
    int32_t slots_[3] = {-1, -1, -1};  // indexes in the engine's FixedUpdate/Update/LateUpdate lists
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Which per-frame hooks a type overrides, found at compile time from the member pointer types.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
        m |= hook::CollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
        m |= hook::TriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
        m |= hook::TriggerStay;
    return m;
}

}  // namespace cw
