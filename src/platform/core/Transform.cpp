/*
 * Stores local poses and works out world matrices lazily. Setters write a local value and call
 * MarkDirty, which flags the subtree and lists watched transforms with the scene; the next
 * localToWorld call rebuilds the matrix and clears the flag. World-space setters convert into the
 * parent's space and go through the local ones. Parent changes are checked here but carried out by
 * the scene.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Scene.h"

namespace cw {

void Transform::MarkDirty(bool listed) {
    // A dirty transform has dirty descendants, each of which counted a change since it was last
    // clean (the count is read from a clean pose only), so the walk stops there.
    if (dirty_) return;
    dirty_ = true;
    // Writes with no read between them count once: from a clean pose at version 5, the first write
    // makes it 6 and the second returns early.
    ++poseVersion_;
    if (listed && poseWatchTag_ != 0 && !poseListed_) {
        poseListed_ = true;
        gameObject().scene().watchedMoves_.push_back(this);
    }
    for (Transform* c : children_) c->MarkDirty(listed);
}

void Transform::WatchPose(uint32_t tag) {
    poseWatchTag_ = tag;
    // Ending the watch also drops a pending entry, so the watcher is not handed a transform with
    // tag 0.
    if (tag == 0 && poseListed_) gameObject().scene().Unlist(*this);
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalPoseUnlisted(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty(false);
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, built directly.
        Mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1);
        // The recursion cleans the ancestors first, so cleaning a transform leaves no dirty one
        // above it, which MarkDirty's early return relies on.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Composed from the quaternions because the matrix columns also carry scale.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotations, so the result is approximate when a rotated
    // child sits under a non-uniform scale.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (!parent_) return SetLocalPosition(p);
    SetLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1)));
}

void Transform::SetRotation(const Quat& q) {
    if (!parent_) return SetLocalRotation(q);
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vec3& delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length stays in world
    // units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - position();
    // Closer than 1e-6 units (1e-12 squared) there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // For "A/B" the first pass matches A and leaves "B"; the second finds no slash and leaves
    // nothing, which ends the loop. An empty path gives this transform; among children of the same
    // name the first wins.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    gameObject().scene().Reparent(gameObject(), parent, keepWorldPose);
}

}  // namespace cw
