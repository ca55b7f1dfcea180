/*
 * Owns the scene's objects, keeps their parent links and runs component hooks. A change of
 * activity first rewrites the flags of a subtree; the refresh then compares each component's flags
 * with the hooks it has already had and runs what is missing. Hooks may create or destroy objects
 * during a walk, so walks hold Refs and test them again. Destruction runs the hooks first, then
 * unlinks and frees. Hooks run only in a live scene.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace cw {
namespace {
void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) {
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) CollectSubtree(c->gameObject(), out);
}

// Runs `run` on every component of `objs` for which `due` holds, object by object in component
// order. The hooks it runs may add or remove components, so each component is looked up afresh;
// `run` must make its component no longer due.
template <class Due, class Run>
void RunWhileDue(const std::vector<Ref<SceneObject>>& objs, Due due, Run run) {
    for (const Ref<SceneObject>& o : objs)
        while (o) {
            Component* next = nullptr;
            for (auto& c : o->components())
                if (due(*c)) {
                    next = c.get();
                    break;
                }
            if (!next) break;
            run(*next);
        }
}
}  // namespace

Scene::Scene(Engine* engine, std::string name, int buildIndex, bool live)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
    // Release without hooks: a scene being dropped outside the frame (tests, shutdown after Clear).
    ++suspended_;
    objects_.clear();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    // Remembers the slot in objects_, so that DestroyNow can remove the object without a search.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    Added(raw->transform());
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

// For "A/B/C" a root named A is sought, then B/C below it. Roots may share a name, so when the
// rest is not found under one, the next is tried.
SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Swapping hands the list over without copying. Clearing the flags lets the same transforms be
// listed again.
void Scene::TakeWatchedMoves(std::vector<Transform*>& out) {
    out.swap(watchedMoves_);
    watchedMoves_.clear();
    for (Transform* t : out) t->poseListed_ = false;
}

void Scene::Unlist(Transform& t) {
    watchedMoves_.erase(std::remove(watchedMoves_.begin(), watchedMoves_.end(), &t), watchedMoves_.end());
    t.poseListed_ = false;
}

void Scene::Added(const Component& c) {
    ++hierarchyChanges_;
    // A search recorded as missing is reopened only if the new component matches it.
    for (FoundType& f : found_)
        if (f.missing && f.is(c)) {
            f.missing = false;
            f.hierarchy = 0;
        }
}

void Scene::UpdateActiveInHierarchy(SceneObject& obj) {
    ++hierarchyChanges_;
    ++activityChanges_;
    const Transform* p = obj.transform_->parent_;
    // A child reads its parent's fresh value, so parents must be updated before children. An
    // object with activeSelf_ set stays inactive under an inactive parent.
    obj.activeInHierarchy_ = obj.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (Transform* c : obj.transform_->children_) UpdateActiveInHierarchy(c->gameObject());
}

void Scene::SetActive(SceneObject& obj, bool active) {
    obj.activeSelf_ = active;
    // The whole subtree gets its flags before any hook runs, so hooks see the final state.
    UpdateActiveInHierarchy(obj);
    if (live_ && !suspended_) RefreshLifecycle(obj);
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    if (live_ && !suspended_) RefreshObject(c.gameObject());
}

void Scene::RefreshLifecycle(SceneObject& root) {
    if (!live_) return;
    std::vector<SceneObject*> objs;
    CollectSubtree(root, objs);
    // A hook may destroy objects later in the list; their Refs then test false, where plain
    // pointers would dangle.
    std::vector<Ref<SceneObject>> refs(objs.begin(), objs.end());
    for (auto& r : refs)
        if (SceneObject* o = r.get()) RefreshObject(*o);
}

void Scene::RefreshObject(SceneObject& obj) {
    if (!live_ || suspended_) return;
    const Ref<SceneObject> self(obj);
    // An object being released starts nothing again, whatever its hooks do.
    auto shouldRun = [&] { return self && obj.activeInHierarchy_ && !obj.releasing_; };
    // Indexed, with the size read on each pass, because hooks may add components and so move the
    // vector's storage.
    for (size_t i = 0; i < obj.components_.size() && self; ++i) {
        Component& c = *obj.components_[i];
        const Ref<Component> cref(c);
        if (shouldRun() && !c.awoken_) {
            // Set before the hook, so a refresh started from inside Awake does not call it again.
            c.awoken_ = true;
            c.Awake();
            if (!cref) continue;
        }
        // Tested again because Awake may have deactivated the object or disabled the component. A
        // disabled component still gets Awake, but not OnEnable.
        if (shouldRun() && c.enabled_) {
            if (!c.enableCalled_) {
                c.enableCalled_ = true;
                engine_->OnEnabled(c);
                c.OnEnable();
            }
        } else if (c.enableCalled_) {
            Disable(c);
        }
    }
}

void Scene::Disable(Component& c) {
    // Cleared first, so a nested refresh or release does not disable it twice.
    c.enableCalled_ = false;
    engine_->OnDisabled(c);  // also stops its routines
    c.OnDisable();
}

void Scene::Reparent(SceneObject& obj, Transform* parent, bool keepWorldPose) {
    Transform& t = *obj.transform_;
    // The world pose must be read while the old parent is still linked.
    const Vec3 wp = t.position();
    const Quat wr = t.rotation();
    const Vec3 ws = t.lossyScale();
    if (t.parent_) {
        auto& sib = t.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    }
    t.parent_ = parent;
    if (parent)
        parent->children_.push_back(&t);
    else
        roots_.push_back(&obj);
    t.dirty_ = false;
    t.MarkDirty();
    if (keepWorldPose) {
        t.SetPosition(wp);
        t.SetRotation(wr);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is 0, the world value is used to avoid dividing by zero.
        t.SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                             ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    UpdateActiveInHierarchy(obj);
    if (live_ && engine_) engine_->NotifyParentChanged(obj);
    if (live_ && !suspended_) RefreshLifecycle(obj);
}

void Scene::DestroyNow(SceneObject& obj) {
    const Ref<SceneObject> root(obj);
    std::vector<SceneObject*> objs;
    // OnDisable of the whole subtree, then OnDestroy, object by object in component order. A
    // component added meanwhile to an object being released never starts; a child created under it
    // meanwhile is released the same way in another round.
    for (bool more = true; more && root;) {
        objs.clear();
        CollectSubtree(obj, objs);
        std::vector<Ref<SceneObject>> round;
        for (SceneObject* o : objs)
            if (!o->releasing_) {
                // Marked objects are left out of later rounds and of nested calls. If a hook in
                // the first round creates a child, the second round holds just that child and an
                // empty third one ends the loop.
                o->releasing_ = o->destroyRequested_ = true;
                round.emplace_back(o);
            }
        more = !round.empty();
        if (!live_) continue;
        RunWhileDue(round, [](Component& c) { return c.enableCalled_; }, [&](Component& c) { Disable(c); });
        RunWhileDue(round, [](Component& c) { return c.awoken_; }, [](Component& c) {
            c.awoken_ = false;
            c.OnDestroy();
        });
    }
    // A hook may have destroyed this very object through a nested call, and then obj must not be
    // touched.
    if (!root) return;
    // Hooks above may have destroyed parts of the subtree already; recollect what is left.
    objs.clear();
    CollectSubtree(obj, objs);
    Transform& t = *obj.transform_;
    if (t.parent_) {
        auto& sib = t.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
        t.parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    }
    ++hierarchyChanges_;
    for (SceneObject* o : objs) {
        if (o->transform_->poseListed_) Unlist(*o->transform_);
        const size_t i = o->sceneIndex_;
        if (i >= objects_.size() || objects_[i].get() != o) continue;
        std::unique_ptr<SceneObject> dead = std::move(objects_[i]);
        // The last object fills the gap: removing slot 1 of 4 moves slot 3 there and sets its
        // index to 1. The order of objects_ is therefore not stable.
        if (i != objects_.size() - 1) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->sceneIndex_ = i;
        }
        objects_.pop_back();
        // Parents are freed before their children, so each object drops its links before its
        // destructor runs and cannot follow one to a freed relative.
        dead->transform_->children_.clear();
        dead->transform_->parent_ = nullptr;
        // `dead` is released here; Refs to it and its components test false from now on.
    }
}

void Scene::DestroyComponentNow(Component& c) {
    SceneObject& obj = c.gameObject();
    if (live_) {
        if (c.enableCalled_) Disable(c);
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
    auto& v = obj.components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == &c) {
            // This frees the component, so c is invalid from here on.
            v.erase(it);
            ++hierarchyChanges_;
            break;
        }
}

// The first root is fetched anew each time, since hooks may add or remove roots.
void Scene::Clear() {
    while (!roots_.empty()) DestroyNow(*roots_.front());
    objects_.clear();
}

}  // namespace cw
