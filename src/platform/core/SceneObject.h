// SceneObject: a named node of a scene with a transform, an active flag, a layer, a tag and an
// ordered list of components. Its scene owns it; it owns its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/WatchedField.h"

namespace cw {

class Scene;
struct TypeInfo;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    // 0..31; a write tells the engine's services (OnLayerChanged).
    WatchedField<int, SceneObject> layer{this, 0};
    std::string tag = "Untagged";

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;  // its scene's

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyRequested_; }

    template <class T>
    T* AddComponent();
    // Takes `c` in (the type registry's factories add components this way); `type` null: looked up.
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo* type, uint32_t hooks);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self, then ancestors, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Self, then descendants depth-first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* ch : transform_->children()) {
            SceneObject& o = ch->gameObject();
            if (!includeInactive && !o.activeSelf_) continue;
            if (T* c = o.GetComponentInChildren<T>(includeInactive)) return c;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (!includeInactive && !activeInHierarchy_) return out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // "Root/Child/Grandchild" from the scene root.
    std::string Path() const;

private:
    friend class Scene;
    friend class Engine;
    template <class, class>
    friend class WatchedField;
    void OnFieldWritten();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool releasing_ = false;  // its destruction is under way: it starts nothing more
    size_t sceneIndex_ = 0;
};

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(), nullptr, HookMaskOf<T>()));
}

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace cw
