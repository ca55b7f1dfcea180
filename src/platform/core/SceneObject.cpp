/*
 * Builds a scene's nodes and passes their changes on. The constructor makes the Transform the
 * first component; Attach takes in later ones and fills in owner, engine, type and hook mask
 * before the scene hears of them, so code run from there finds them set. Activity changes go to
 * the scene, layer writes to the engine of a live one.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/ComponentTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace cw {
namespace {
const TypeInfo* RegisteredType(const Scene& scene, const std::type_info& type) {
    const ComponentTypes* types = scene.engine() ? scene.engine()->componentTypes() : nullptr;
    return types ? types->Find(type) : nullptr;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->engine_ = scene.engine();
    t->typeInfo_ = RegisteredType(scene, typeid(Transform));
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return *scene_->engine(); }

void SceneObject::OnFieldWritten() {
    if (scene_->live() && scene_->engine()) scene_->engine()->NotifyLayerChanged(*this);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    scene_->SetActive(*this, active);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint32_t hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->engine_ = scene_->engine();
    // typeid of the object gives its concrete class, though the pointer is to Component.
    raw->typeInfo_ = type ? type : RegisteredType(*scene_, typeid(*raw));
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    scene_->Added(*raw);
    // Otherwise the component starts nothing here and waits for a later RefreshLifecycle.
    if (activeInHierarchy_ && !releasing_ && scene_->live() && !scene_->lifecycleSuspended())
        scene_->RefreshLifecycle(*this);
    return raw;
}

std::string SceneObject::Path() const {
    std::string p = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace cw
