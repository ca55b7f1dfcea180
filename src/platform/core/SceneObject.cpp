#include "platform/core/SceneObject.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"

namespace cw {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->typeInfo_ = TypeRegistry::Find(typeid(Transform));
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    scene_->SetActive(*this, active);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component) return nullptr;
    auto c = type.createComponent();
    return Attach(std::move(c), &type, type.hooks);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint32_t hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->typeInfo_ = type ? type : TypeRegistry::Find(typeid(*raw));
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    scene_->Added(*raw);
    if (activeInHierarchy_ && scene_->live() && !scene_->lifecycleSuspended()) scene_->RefreshLifecycle(*this);
    return raw;
}

std::string SceneObject::Path() const {
    std::string p = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace cw
