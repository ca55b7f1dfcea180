// The game's view of the preference store of the running engine.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace cw::Prefs {

inline int GetInt(const std::string& key, int defaultValue = 0) { return Engine::Get().prefs().GetInt(key, defaultValue); }
inline int GetWholeNumber(const std::string& key, int defaultValue = 0) {
    return Engine::Get().prefs().GetWholeNumber(key, defaultValue);
}
inline float GetFloat(const std::string& key, float defaultValue = 0) {
    return Engine::Get().prefs().GetFloat(key, defaultValue);
}
inline void SetInt(const std::string& key, int value) { Engine::Get().prefs().SetInt(key, value); }
inline void SetFloat(const std::string& key, float value) { Engine::Get().prefs().SetFloat(key, value); }
inline bool HasKey(const std::string& key) { return Engine::Get().prefs().HasKey(key); }
inline void DeleteKey(const std::string& key) { Engine::Get().prefs().DeleteKey(key); }
inline void DeleteAll() { Engine::Get().prefs().DeleteAll(); }
inline void Batch(const std::function<void()>& changes) { Engine::Get().prefs().Batch(changes); }

}  // namespace cw::Prefs
