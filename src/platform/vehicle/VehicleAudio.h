// The vehicle package's sound helper: a positional audio source on a child of an object.
#pragma once

#include <string>

namespace cw {

class AudioClip;
class AudioSource;
class SceneObject;

// Creates a child of `owner` named `name` at its origin with a 3D AudioSource (linear roll-off
// from minDistance to maxDistance) and returns the source. With `playNow` it starts at once; with
// `destroyWhenFinished` the child is destroyed when what it played has ended (at once when there
// is no clip).
AudioSource* CreateAudioSource(SceneObject& owner, const std::string& name, float minDistance, float maxDistance,
                               float volume, AudioClip* clip, bool loop, bool playNow, bool destroyWhenFinished);

}  // namespace cw
