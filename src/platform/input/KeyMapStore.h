// The player's key map, kept in the preference store under one key as a JSON object from each
// part to the key that plays it ({"w": "i", "i": "w"}), so that a save stays readable.
#pragma once

namespace cw {

class Input;
class PrefStore;

namespace KeyMapStore {

inline constexpr const char* kPrefKey = "KeyMap";

// A stored map that cannot be read is logged, left in the store, and every key stays in its
// own place.
void Load(Input& input, const PrefStore& prefs);
// The keys all in their own places store nothing.
void Save(const Input& input, PrefStore& prefs);

}  // namespace KeyMapStore
}  // namespace cw
