/*
 * Plays a controller's layers of states and writes the sampled tracks to the transforms at and
 * below the animator. Bind matches channels to targets and has to succeed before a pose is
 * written; each LateUpdate then advances the layers, writes the pose and only afterwards sends the
 * events passed on the way. Targets whose subtree only draws are queued with DeferredPoses and
 * written when WriteDeferredPose is called, the others at once. DrawsInto uses reaches measured at
 * bind time to tell whether the deferred limbs can show in a view.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/anim/DeferredPoses.h"
#include "platform/content/Messages.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace cw {
namespace {
using Ctrl = AnimatorController;

// With a length of 2, a play head at 5 samples at 1 when the state loops and at 2 when it does
// not. The length check also keeps fmod from a zero divisor.
float ClipTime(const Ctrl::State& s, float time) {
    if (s.length <= 0) return 0;
    if (s.loop) return std::fmod(time, s.length);
    return std::min(time, s.length);
}

// Whether `obj` and everything below it hold drawing components only, counting them in `drawers`.
// A bare pivot is not drawn-only: something else may read where it is.
bool OnlyDraws(const SceneObject& obj, int& drawers) {
    for (const auto& c : obj.components()) {
        // A transform neither disqualifies the object nor counts as a drawer.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        if (!c->onlyDraws()) return false;
        ++drawers;
    }
    for (const Transform* ch : obj.transform().children())
        if (!OnlyDraws(ch->gameObject(), drawers)) return false;
    return true;
}
bool DrawnOnly(const SceneObject& obj) {
    int drawers = 0;
    // The count rules out a subtree of bare transforms, which OnlyDraws alone would accept.
    return OnlyDraws(obj, drawers) && drawers > 0;
}

float MaxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The largest local position (length) and scale (component) a target may take.
struct Extent {
    float position = 0, scale = 0;
};
using Extents = std::unordered_map<const Transform*, Extent>;

Extent ExtentOf(const Transform& t, const Extents& animated) {
    const auto it = animated.find(&t);
    // A transform without an entry in the map is measured by its current local pose.
    return it != animated.end() ? it->second : Extent{glm::length(t.localPosition()), MaxAbs(t.localScale())};
}

// How far from `t`'s origin, in its units, what is drawn at and below it reaches.
float SubtreeReach(const Transform& t, const Extents& animated) {
    float r = 0;
    for (const auto& c : t.gameObject().components()) r = std::max(r, c->drawReach());
    for (const Transform* ch : t.children()) {
        const Extent e = ExtentOf(*ch, animated);
        // A child at distance 2 with scale 3 and reach 1 gives 5. Adding the lengths gives a bound
        // that holds whichever way the child is turned.
        r = std::max(r, e.position + e.scale * SubtreeReach(*ch, animated));
    }
    return r;
}

// The largest column of `m`: how much it stretches a length, as the renderer culls by.
float MaxStretch(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Events the play head reaches moving from `from` to `to`; one at the very start of a state counts
// on its first step.
void Collect(const Ctrl::State& s, float offset, float from, float to, bool fromStart, std::vector<std::string>& out) {
    for (const auto& e : s.events) {
        const float t = offset + e.time;
        // The interval is open at its start and closed at its end, so an event exactly on a step's
        // end fires in that step and not again in the next.
        if ((t > from || (fromStart && t == from)) && t <= to) out.push_back(e.message);
    }
}
}  // namespace

int Animator::StringToHash(const std::string& name) {
    // FNV-1a; 0 is kept free because Play(0) means "the current state".
    uint32_t h = 2166136261u;
    // The arithmetic stays unsigned so that the multiplication wraps; only the result is made
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    const int v = static_cast<int>(h);
    return v == 0 ? 1 : v;
}

// Resolves channels once per controller key and returns early while the key is unchanged, so
// callers can run it before every step. Rest poses are read from the transforms at that moment. A
// new key resets the play heads and drops any pending pose.
bool Animator::Bind() {
    const Ctrl* c = controller.get();
    if (!c) {
        // Forgetting the key makes the same controller bind afresh if it is set again.
        boundKey_ = nullptr;
        play_.clear();
        bindings_.clear();
        hasDrawnOnly_ = hasWrittenNow_ = posePending_ = false;
        return false;
    }
    if (boundKey_ == controller.key()) return true;
    boundKey_ = controller.key();
    bindings_.clear();
    hasDrawnOnly_ = hasWrittenNow_ = posePending_ = false;
    for (const auto& ch : c->channels()) {
        Binding b;
        Transform* t = ch.path.empty() ? &transform() : transform().Find(ch.path);
        b.target = Ref<Transform>(t);
        if (t) {
            b.restRotation = t->localRotation();
            b.rest = ch.property == Ctrl::Property::Position ? t->localPosition()
                     : ch.property == Ctrl::Property::Scale  ? t->localScale()
                                                             : Vec3(0);
            // The animator's own transform is never deferred, even if everything on it only draws.
            b.drawnOnly = t != &transform() && DrawnOnly(t->gameObject());
            hasDrawnOnly_ = hasDrawnOnly_ || b.drawnOnly;
            hasWrittenNow_ = hasWrittenNow_ || !b.drawnOnly;
        }
        // A channel whose path finds nothing still gets an entry, because tracks address bindings
        // by channel index.
        bindings_.push_back(b);
    }
    play_.assign(c->layers.size(), LayerPlay{});
    for (size_t i = 0; i < c->layers.size(); ++i)
        if (!c->layers[i].states.empty()) play_[i].state = c->layers[i].defaultState;
    // Comes last because it reads the finished bindings and their rest poses.
    FindReaches();
    return true;
}

// Gives each parent of an outermost drawn-only target one radius: the farthest from that parent's
// origin that its animated limbs can draw. DrawsInto can then test a sphere without sampling a
// pose.
void Animator::FindReaches() {
    reaches_.clear();
    if (!hasDrawnOnly_) return;
    // Every key bounds the values between it and its neighbours (linear or step), so the keys
    // of every state give the largest position and scale each drawn-only target can take.
    Extents animated;
    // The bound pose is the starting extent, since channels that no state animates fall back to
    // it.
    for (const Binding& b : bindings_)
        if (b.drawnOnly && b.target) animated.emplace(b.target.get(), ExtentOf(*b.target, {}));
    for (const auto& layer : controller->layers)
        for (const auto& state : layer.states)
            for (const auto& track : state.tracks) {
                const size_t i = static_cast<size_t>(track.channel);
                // Turning a target about its own origin does not change how far it reaches.
                if (i >= bindings_.size() || track.property == Ctrl::Property::Rotation) continue;
                const Binding& b = bindings_[i];
                if (!b.drawnOnly || !b.target) continue;
                Extent& e = animated[b.target.get()];
                for (const auto& k : track.keys) {
                    // Relative positions add to the rest offset, so a rest length of 2 and a key
                    // of length 0.5 allow 2.5. Relative scales multiply: rest 2 and key 1.5 allow
                    // 3.
                    if (track.property == Ctrl::Property::Position)
                        e.position = std::max(e.position, (track.relative ? glm::length(b.rest) : 0) + glm::length(k.value));
                    else
                        e.scale = std::max(e.scale, (track.relative ? MaxAbs(b.rest) : 1) * MaxAbs(k.value));
                }
            }
    for (const auto& [target, extent] : animated) {
        const Transform* up = target->parent();
        while (up && up != &transform() && !animated.contains(up)) up = up->parent();
        if (up != &transform()) continue;  // below another drawn-only target: in its reach
        const float radius = extent.position + extent.scale * SubtreeReach(*target, animated);
        Transform* from = target->parent();
        // Targets under the same parent share one sphere, which takes the larger radius.
        auto same = std::find_if(reaches_.begin(), reaches_.end(), [&](const Reach& r) { return r.from.get() == from; });
        if (same == reaches_.end())
            reaches_.push_back({Ref<Transform>(from), radius});
        else
            same->radius = std::max(same->radius, radius);
    }
}

bool Animator::DrawsInto(const std::vector<Frustum>& views) const {
    for (const Reach& r : reaches_) {
        const Transform* from = r.from.get();
        if (!from) return true;  // its limbs moved on: no telling where they are
        const Mat4& m = from->localToWorld();
        const Vec3 centre(m[3]);
        // The radius is in the parent's units: 2 under a parent stretched by (1, 3, 1) becomes 6
        // in the world.
        const float radius = r.radius * MaxStretch(m);
        for (const Frustum& v : views)
            if (v.Sees(centre, radius)) return true;
    }
    // With reaches present, none was seen and the answer is false; with none recorded there is
    // nothing to rule the animator out, so it is true.
    return reaches_.empty();
}

void Animator::Enter(int layer, int state, float time) {
    play_[layer].state = state;
    play_[layer].time = std::max(0.0f, time);
    // Lets the next step count an event that sits exactly at the start time.
    play_[layer].fresh = true;
}

// Enabling restarts each layer that has states at its default state and time 0, whatever it played
// before, and writes that pose without waiting for LateUpdate.
void Animator::OnEnable() {
    if (!Bind()) return;
    const Ctrl& c = *controller;
    for (size_t i = 0; i < c.layers.size(); ++i)
        if (!c.layers[i].states.empty()) Enter(static_cast<int>(i), c.layers[i].defaultState, 0);
    WritePose();
}

void Animator::OnDisable() {
    if (posePending_) WriteDeferredPose();  // the last pose it played stays in place
}

void Animator::LateUpdate() { Evaluate(engine().timeState().deltaTime); }

void Animator::Evaluate(float deltaTime) {
    if (!Bind()) return;
    // Events are gathered first and sent after the pose is written, so a handler that calls Play
    // cannot change the play heads while layers are still advancing.
    std::vector<std::string> messages;
    for (size_t i = 0; i < play_.size(); ++i) Advance(static_cast<int>(i), deltaTime * speed, messages);
    WritePose();
    if (messages.empty()) return;
    const Ref<Animator> self(this);
    for (const auto& m : messages) {
        // A handler may destroy the animator or its object, so both are checked before each
        // message; self comes first because gameObject() needs a living animator.
        if (!self || gameObject().destroyed()) break;
        SendMessage(gameObject(), m);
    }
}

// Moves one layer's play head and carries time left at a state's end into the next state. At speed
// 1 and length 1, a head at 0.9 with a dt of 0.3 ends 0.2 into the next state.
void Animator::Advance(int layer, float dt, std::vector<std::string>& messages) {
    const Ctrl::Layer& l = controller->layers[layer];
    LayerPlay& p = play_[layer];
    if (p.state < 0 || dt <= 0) return;
    // Each pass either finishes the step or moves on to a next state; zero-length chains stop here.
    for (size_t guard = 0; guard <= l.states.size(); ++guard) {
        const Ctrl::State& s = l.states[p.state];
        const float step = dt * s.speed;
        if (step <= 0) return;
        const float from = p.time, to = p.time + step;
        if (s.loop) {
            if (s.length > 0 && !s.events.empty()) {
                // A looping head runs on past the length, so whole lengths number the rounds and
                // each round shifts the event times by its offset.
                const long first = static_cast<long>(from / s.length), last = static_cast<long>(to / s.length);
                // At most nine rounds are searched: with length 1, a step from 0.5 to 20.2 covers
                // rounds 12 to 20 and drops the earlier ones.
                for (long c = std::max(first, last - 8); c <= last; ++c)
                    Collect(s, c * s.length, from, to, p.fresh, messages);
            }
            p.fresh = false;
            // Wrapping waits until the head is past 1000 lengths, which bounds its growth while
            // keeping the round count readable until then.
            p.time = s.length > 0 && to > 1000 * s.length ? std::fmod(to, s.length) : to;
            return;
        }
        // A start time beyond the end, as Play can set, is also brought back to the length here.
        if (from >= s.length && s.nextIndex < 0) {
            p.time = s.length;  // holding the last pose
            return;
        }
        if (to < s.length) {
            Collect(s, 0, from, to, p.fresh, messages);
            p.fresh = false;
            p.time = to;
            return;
        }
        Collect(s, 0, from, s.length, p.fresh, messages);
        p.fresh = false;
        if (s.nextIndex < 0) {
            p.time = s.length;
            return;
        }
        // Dividing by this state's speed turns clip time back into layer time, since the next
        // state applies its own: an excess of 0.4 at speed 2 leaves 0.2. The speed cannot be zero
        // here, because step was positive.
        dt = (to - s.length) / s.speed;  // what is left goes to the next state
        Enter(layer, s.nextIndex, 0);
        if (dt <= 0) return;
    }
}

void Animator::WritePose() {
    if (hasWrittenNow_) WriteChannels(false);  // a horde's zombies animate only limbs that draw
    // The pending flag keeps the animator from being queued twice. The deferred pose is sampled
    // when it is written, so it shows the play heads of that moment.
    if (!hasDrawnOnly_ || posePending_) return;
    posePending_ = true;
    DeferredPoses::Of(engine()).Add(*this);
}

void Animator::WriteDeferredPose() {
    if (!posePending_) return;
    posePending_ = false;
    // If the controller was swapped after queuing, its channels need not match bindings_, so the
    // pose is dropped.
    if (controller && boundKey_ == controller.key()) WriteChannels(true);
}

// Starts from the rest pose, lets each layer overwrite the channels it animates, then writes the
// requested group. Layers run in order, so on a shared channel the later one wins.
void Animator::WriteChannels(bool drawnOnly) {
    const Ctrl& c = *controller;
    const auto& channels = c.channels();
    const size_t n = std::min(channels.size(), bindings_.size());
    // Channels no current state animates go back to their bound pose.
    values_.resize(n);
    rotations_.resize(n);
    Vec3* values = values_.data();
    Quat* rotations = rotations_.data();
    for (size_t i = 0; i < n; ++i) {
        values[i] = bindings_[i].rest;
        rotations[i] = bindings_[i].restRotation;
    }
    for (size_t li = 0; li < play_.size(); ++li) {
        if (play_[li].state < 0) continue;
        const Ctrl::State& s = c.layers[li].states[play_[li].state];
        const float t = ClipTime(s, play_[li].time);
        for (const auto& track : s.tracks) {
            const size_t i = static_cast<size_t>(track.channel);
            if (i >= n || bindings_[i].drawnOnly != drawnOnly) continue;
            const Vec3 v = track.Sample(t);
            const Binding& b = bindings_[i];
            switch (track.property) {
                case Ctrl::Property::Position:
                    // Relative values build on the rest pose rather than the current one, so
                    // repeated writes do not add up: rest 1 plus 0.5 stays 1.5.
                    values[i] = track.relative ? b.rest + v : v;
                    break;
                case Ctrl::Property::Scale:
                    values[i] = track.relative ? b.rest * v : v;
                    break;
                case Ctrl::Property::Rotation:
                    rotations[i] = track.relative ? b.restRotation * math::Euler(v) : math::Euler(v);
                    break;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (bindings_[i].drawnOnly != drawnOnly) continue;  // before the target: a miss per limb in a horde
        Transform* t = bindings_[i].target.get();
        if (!t) continue;
        switch (channels[i].property) {
            case Ctrl::Property::Position:
                // Setters are called only for a changed value, so a held pose costs just the
                // comparison.
                if (t->localPosition() != values[i]) t->SetLocalPosition(values[i]);
                break;
            case Ctrl::Property::Scale:
                if (t->localScale() != values[i]) t->SetLocalScale(values[i]);
                break;
            case Ctrl::Property::Rotation:
                if (t->localRotation() != rotations[i]) t->SetLocalRotation(rotations[i]);
                break;
        }
    }
}

// The first layer that knows the name takes it and the search ends. A state already playing is not
// restarted, and an unknown name changes nothing.
void Animator::Play(const std::string& stateName) {
    if (!Bind()) return;
    const Ctrl& c = *controller;
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const int idx = c.layers[li].Find(stateName);
        if (idx < 0) continue;
        if (play_[li].state != idx) Enter(static_cast<int>(li), idx, 0);
        // While disabled only the play head changes, and OnEnable later replaces it with the
        // default state.
        if (isActiveAndEnabled()) WritePose();
        return;
    }
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!Bind()) return;
    const Ctrl& c = *controller;
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const int idx = c.layers[li].Find(stateName);
        if (idx < 0) continue;
        Enter(static_cast<int>(li), idx, normalizedTime * c.layers[li].states[idx].length);
        if (isActiveAndEnabled()) WritePose();
        return;
    }
}

void Animator::Play(int stateNameHash) {
    if (!Bind()) return;
    const Ctrl& c = *controller;
    // Zero restarts the first layer's current state, whereas any other hash leaves a state that is
    // already playing alone.
    if (stateNameHash == 0) {
        if (play_.empty() || play_[0].state < 0) return;
        Enter(0, play_[0].state, 0);
        if (isActiveAndEnabled()) WritePose();
        return;
    }
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const int idx = c.layers[li].Find(stateNameHash);
        if (idx < 0) continue;
        if (play_[li].state != idx) Enter(static_cast<int>(li), idx, 0);
        if (isActiveAndEnabled()) WritePose();
        return;
    }
}

// Asks the controller directly, so it works before anything is bound.
bool Animator::HasState(const std::string& stateName) const {
    if (!controller) return false;
    for (const auto& l : controller->layers)
        if (l.Find(stateName) >= 0) return true;
    return false;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

std::string Animator::currentStateName(int layer) const {
    // After a controller swap play_ still indexes the old states until the next Bind, so the key
    // has to match before it is used.
    if (!controller || boundKey_ != controller.key() || layer < 0 || layer >= static_cast<int>(play_.size()) ||
        play_[layer].state < 0)
        return "";
    return controller->layers[layer].states[play_[layer].state].name;
}

float Animator::stateTime(int layer) const {
    if (!controller || boundKey_ != controller.key() || layer < 0 || layer >= static_cast<int>(play_.size())) return 0;
    return play_[layer].time;
}

float Animator::normalizedTime(int layer) const {
    // A non-empty name also proves that the layer index, the key and the state index are valid for
    // the lookup below.
    const std::string name = currentStateName(layer);
    if (name.empty()) return 0;
    const auto& s = controller->layers[layer].states[play_[layer].state];
    // Loops are not wrapped here: a head at 5 on a length of 2 gives 2.5. A state without length
    // counts as finished.
    return s.length > 0 ? play_[layer].time / s.length : 1.0f;
}

}  // namespace cw
