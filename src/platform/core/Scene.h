// Scene: owns a set of SceneObjects. The live scene runs the lifecycle; the prototype scene
// holds templates as inert objects that are only cloned.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace cw {

class Engine;

class Scene {
public:
    Scene(Engine* engine, std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }
    Engine* engine() const { return engine_; }

    // A new active object with an identity local pose, as a child of `parent` when given.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // Object at "Root/Child/..." or nullptr.
    SceneObject* Find(std::string_view path) const;

    // First object active in the hierarchy (depth-first from the roots) carrying T.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (SceneObject* r : roots_)
            if (T* c = r->GetComponentInChildren<T>(false)) return c;
        return nullptr;
    }

    // While suspended (a counter), activity changes run no lifecycle hooks; Resume runs what is due.
    void SuspendLifecycle() { ++suspended_; }
    void ResumeLifecycle() { --suspended_; }
    bool lifecycleSuspended() const { return suspended_ > 0; }
    // Brings the lifecycle of the subtree in line with its activity: Awake and OnEnable for what
    // became active, OnDisable for what became inactive (object by object, component order).
    void RefreshLifecycle(SceneObject& root);

    // Releases an object and its subtree now: OnDisable, OnDestroy, detach, delete.
    void DestroyNow(SceneObject& obj);
    // Releases every object (scene unload).
    void Clear();

    void Reparent(SceneObject& obj, Transform* parent, bool keepWorldPose);
    void SetActive(SceneObject& obj, bool active);
    // Counts pose changes of the scene's transforms (see Transform::poseVersion): while it stands
    // still, no pose in the scene moved.
    uint64_t poseChanges() const { return poseChanges_; }
    void SetComponentEnabled(Component& c, bool enabled);
    void DestroyComponentNow(Component& c);

private:
    friend class Transform;
    void UpdateActiveInHierarchy(SceneObject& obj);
    void RefreshObject(SceneObject& obj);
    void Disable(Component& c);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool live_;
    int suspended_ = 0;
    uint64_t poseChanges_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

}  // namespace cw
