// Scene: owns a set of SceneObjects. The live scene runs the lifecycle; the prototype scene
// holds templates as inert objects that are only cloned.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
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

    // First object active in the hierarchy (depth-first from the roots) carrying T. Callers ask
    // every frame, so the answer is kept: a found one until the hierarchy next changes, a missing
    // one until a T is added (or, when an inactive T is about, until activity changes).
    template <class T>
    T* FindFirstObjectOfType() const {
        FoundType* slot = nullptr;
        for (FoundType& f : found_)
            if (*f.type == typeid(T)) {
                slot = &f;
                break;
            }
        if (slot && slot->Valid(*this)) return static_cast<T*>(slot->found);
        T* first = nullptr;
        for (SceneObject* r : roots_)
            if ((first = r->GetComponentInChildren<T>(false))) break;
        if (!slot)
            slot = &found_.emplace_back(
                FoundType{&typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
        slot->hierarchy = hierarchyChanges_;
        slot->activity = activityChanges_;
        slot->found = first;
        slot->missing = !first;
        slot->inactiveOnes = false;
        if (!first)
            for (SceneObject* r : roots_)
                if (r->GetComponentInChildren<T>(true)) slot->inactiveOnes = true;
        return first;
    }

    // The top-level objects' first T each (active or not), in root order. Callers scan every frame,
    // so the list is kept until the hierarchy next changes.
    template <class T>
    const std::vector<T*>& RootComponents() const {
        RootsOf<T>* slot = nullptr;
        for (auto& r : rootsOf_)
            if (*r->type == typeid(T)) {
                slot = static_cast<RootsOf<T>*>(r.get());
                break;
            }
        if (!slot) {
            auto made = std::make_unique<RootsOf<T>>();
            made->type = &typeid(T);
            slot = made.get();
            rootsOf_.push_back(std::move(made));
        }
        if (slot->hierarchy != hierarchyChanges_) {
            slot->hierarchy = hierarchyChanges_;
            slot->found.clear();
            for (SceneObject* r : roots_)
                if (T* c = r->GetComponent<T>()) slot->found.push_back(c);
        }
        return slot->found;
    }
    // Counts changes to what the scene holds and in which order (see hierarchyChanges_).
    uint64_t hierarchyChanges() const { return hierarchyChanges_; }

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
    // The watched transforms whose pose changed since the last take (see Transform::WatchPose),
    // each once, in the order they moved, but for poses their watcher wrote unlisted; taking
    // empties the list.
    bool watchedMoved() const { return !watchedMoves_.empty(); }
    void TakeWatchedMoves(std::vector<Transform*>& out);
    void SetComponentEnabled(Component& c, bool enabled);
    void DestroyComponentNow(Component& c);

private:
    friend class Transform;
    friend class SceneObject;
    struct FoundType {
        const std::type_info* type;
        bool (*is)(const Component&);  // whether a component is a T
        uint64_t hierarchy = 0, activity = 0;  // the counts when it was looked for
        void* found = nullptr;                 // the T*
        bool missing = false;                  // none was found, and no T was added since
        bool inactiveOnes = false;             // none was found, but inactive ones were about
        bool Valid(const Scene& s) const {
            if (missing) return !inactiveOnes || activity == s.activityChanges_;
            return hierarchy == s.hierarchyChanges_;
        }
    };
    struct RootsOfType {
        virtual ~RootsOfType() = default;
        const std::type_info* type = nullptr;
        uint64_t hierarchy = 0;  // the count when the list was taken
    };
    template <class T>
    struct RootsOf : RootsOfType {
        std::vector<T*> found;
    };
    void Added(const Component& c);
    void Unlist(Transform& t);
    void UpdateActiveInHierarchy(SceneObject& obj);
    void RefreshObject(SceneObject& obj);
    void Disable(Component& c);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool live_;
    int suspended_ = 0;
    std::vector<Transform*> watchedMoves_;
    // Counts changes to what the scene holds and in which order: objects made, destroyed or
    // moved, activity, components added or removed.
    uint64_t hierarchyChanges_ = 1;
    uint64_t activityChanges_ = 1;  // of those, activity and parents
    mutable std::vector<FoundType> found_;
    mutable std::vector<std::unique_ptr<RootsOfType>> rootsOf_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
};

}  // namespace cw
