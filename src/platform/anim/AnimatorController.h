// AnimatorController: layers of named states, each a clip of transform keyframes on paths below
// the animator's object. Authored as content/anim/NAME.json and referenced as
// {"asset": "animator/NAME"}:
//
//   {"layers": [{"name": "Base", "default": "Idle", "states": [
//       {"name": "Idle", "loop": true, "speed": 1, "length": 2,
//        "tracks": [{"path": "Body", "property": "rotation", "interpolation": "linear",
//                    "relative": true, "keys": [[0, 0, 0, 0], [1, 5, 0, 0], [2, 0, 0, 0]]}],
//        "events": [{"time": 0.5, "message": "PlayCurrentSound"}]},
//       {"name": "Hit", "next": "Idle", "tracks": [...]}]}]}
//
// A key is [time, x, y, z]: a local position, Euler angles in degrees, or a local scale.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Math.h"

namespace cw {

class TypeRegistry;

class AnimatorController : public Asset {
public:
    enum class Property { Position, Rotation, Scale };
    enum class Interpolation { Linear, Step };

    struct Key {
        float time = 0;
        Vec3 value{0};
    };
    struct Track {
        std::string path;  // "" is the animator's own object, "ArmL/Hand" a descendant
        Property property = Property::Position;
        Interpolation interpolation = Interpolation::Linear;
        // Keys are offsets from the pose the object had when the animator bound it: added to a
        // position, applied after the authored rotation, multiplied into a scale.
        bool relative = false;
        std::vector<Key> keys;  // by time, at least one
        int channel = -1;       // index into channels(), set by Link
        Vec3 Sample(float t) const;
    };
    // A message sent to the animator's object when the play head passes `time`.
    struct Event {
        float time = 0;
        std::string message;
    };
    struct State {
        std::string name;
        int hash = 0;
        float length = 0;  // seconds; defaults to the last key time
        float speed = 1;
        bool loop = false;
        std::string next;    // played when a non-looping clip ends; empty: hold the last pose
        int nextIndex = -1;  // in the same layer
        std::vector<Track> tracks;
        std::vector<Event> events;  // by time
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        int Find(const std::string& stateName) const;
        int Find(int hash) const;
    };
    // A (path, property) pair animated by some state; the animator binds each once.
    struct Channel {
        std::string path;
        Property property;
    };

    std::vector<Layer> layers;

    const std::vector<Channel>& channels() const { return channels_; }

    // Sorts, validates and indexes what was filled in by hand; throws ContentError naming `file`.
    void Link(const std::string& file = "(controller)");

    // Parses a controller document; errors name `file`, the JSON path and what was expected.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& file);
    // The "animator" asset kind: content/anim/NAME.json.
    static void RegisterKind(TypeRegistry& types);

private:
    std::vector<Channel> channels_;
};

}  // namespace cw
