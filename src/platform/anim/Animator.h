// Animator: plays the states of an AnimatorController on the transforms below its object.
// It advances in LateUpdate by the scaled frame time (times `speed` and each state's speed), so
// its pose is written after the game's Update and at time scale 0 it stands still. While
// enabled it owns the channels its controller animates: each evaluation writes every bound
// channel, the current state's value or the pose the channel had when the animator bound it.
//
// A channel whose target holds drawing components and nothing else (onlyDraws: the meshes of a limb)
// is written just before a frame is drawn instead (DeferredPoses), and only when the frame may
// see what it draws in any pose the controller can give it (DrawsInto), so a run that draws
// nothing, or an animator off screen, never pays for it. The states, their events and timing are
// the same either way. What the limbs may reach is worked out when the animator binds.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Frustum.h"
#include "platform/core/Transform.h"

namespace cw {

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1;

    // Plays the state on the first layer that has it; a state already playing keeps its time.
    // An unknown name does nothing.
    void Play(const std::string& stateName);
    // As above by name hash; hash 0 restarts the current state of the base layer.
    void Play(int stateNameHash);
    // Starts the state at `normalizedTime` (0 = start, 1 = end of the clip) even when it already plays.
    void Play(const std::string& stateName, float normalizedTime);
    static int StringToHash(const std::string& name);

    bool HasState(const std::string& stateName) const;
    int layerCount() const;
    // The state playing on `layer`, or "" without a controller.
    std::string currentStateName(int layer = 0) const;
    // Seconds into the current state and the same as a fraction of its length (loops count on past 1).
    float stateTime(int layer = 0) const;
    float normalizedTime(int layer = 0) const;

    // Advances by `deltaTime` seconds of game time and writes the pose (what LateUpdate does).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Writes the drawn-only channels left for the next drawn frame (DeferredPoses).
    void WriteDeferredPose();
    // Whether any of `views` may see what the drawn-only channels draw, whatever pose they take.
    bool DrawsInto(const std::vector<Frustum>& views) const;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct LayerPlay {
        int state = -1;
        float time = 0;
        bool fresh = true;  // not advanced since it was entered
    };
    struct Binding {
        Ref<Transform> target;
        Vec3 rest{0};
        Quat restRotation{1, 0, 0, 0};
        bool drawnOnly = false;  // the target's subtree only draws: written before a frame is drawn
    };
    // What drawn-only channels draw stays within `radius` (in its units) of `from`'s origin:
    // `from` is the parent of a drawn-only target with no drawn-only target above it.
    struct Reach {
        Ref<Transform> from;
        float radius = 0;
    };
    bool Bind();
    void FindReaches();
    void Enter(int layer, int state, float time);
    void Advance(int layer, float dt, std::vector<std::string>& messages);
    // Every channel now, or the drawn-only ones left for the next drawn frame.
    void WritePose();
    void WriteChannels(bool drawnOnly);

    const void* boundKey_ = nullptr;  // the controller the bindings were made for
    bool hasDrawnOnly_ = false;       // some binding is drawn-only
    bool hasWrittenNow_ = false;      // some bound target is written as the state machine runs
    bool posePending_ = false;        // its drawn-only channels wait in DeferredPoses
    std::vector<LayerPlay> play_;
    std::vector<Binding> bindings_;
    std::vector<Reach> reaches_;
    // WritePose's working pose, kept between frames to spare the allocations.
    std::vector<Vec3> values_;
    std::vector<Quat> rotations_;
};

}  // namespace cw
