// Transform: position, rotation and scale relative to the parent, and the hierarchy.
// Every SceneObject has exactly one, as its first component.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

enum class Space { Self, World };

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalPose(const Vec3& p, const Quat& q);
    // For the watcher writing a pose it has taken in already (and seeing to the watched transforms
    // below): neither this transform nor those below are listed as moved. Safe off the main thread,
    // one thread to a subtree.
    void SetLocalPoseUnlisted(const Vec3& p, const Quat& q);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    const Mat4& localToWorld() const;

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 right() const { return rotation() * math::Right; }
    Vec3 up() const { return rotation() * math::Up; }

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& target, const Vec3& up = math::Up);
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    Transform* Find(std::string_view path) const;  // "Child/Grandchild" below this transform
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // keepWorldPose: the object keeps its world position, rotation and (approximately) scale.
    void SetParent(Transform* parent, bool keepWorldPose = true);

    template <class B>
    static void Reflect(B&) {}  // the pose is set by the object's position, rotation and scale

    // Counts changes of the world pose, its own or an ancestor's (and of the scale). A reader keeps
    // the count it last saw; a different count means the pose moved since.
    uint64_t poseVersion() const {
        (void)localToWorld();  // a clean pose counts its next change
        return poseVersion_;
    }

    // A watched transform is listed with its scene when its pose changes (Scene::TakeWatchedMoves),
    // so that its watcher (the physics world) looks only at what moved. `tag` is the watcher's own
    // number for it; 0 ends the watch.
    void WatchPose(uint32_t tag);
    uint32_t poseWatchTag() const { return poseWatchTag_; }

private:
    friend class Scene;
    void MarkDirty(bool listed = true);
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    uint64_t poseVersion_ = 1;
    uint32_t poseWatchTag_ = 0;
    bool poseListed_ = false;  // in the scene's list of watched moves
};

}  // namespace cw
