// The game's view of the preference store of the running engine.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace cw::Prefs {

inline int GetInt(const std::string& key, int defaultValue = 0) { return PrefStore::Of(Engine::Get()).GetInt(key, defaultValue); }
inline int GetWholeNumber(const std::string& key, int defaultValue = 0) {
    return PrefStore::Of(Engine::Get()).GetWholeNumber(key, defaultValue);
}
inline float GetFloat(const std::string& key, float defaultValue = 0) {
    return PrefStore::Of(Engine::Get()).GetFloat(key, defaultValue);
}
inline void SetInt(const std::string& key, int value) { PrefStore::Of(Engine::Get()).SetInt(key, value); }
inline void SetFloat(const std::string& key, float value) { PrefStore::Of(Engine::Get()).SetFloat(key, value); }
inline bool HasKey(const std::string& key) { return PrefStore::Of(Engine::Get()).HasKey(key); }
inline void DeleteKey(const std::string& key) { PrefStore::Of(Engine::Get()).DeleteKey(key); }
inline void DeleteAll() { PrefStore::Of(Engine::Get()).DeleteAll(); }
inline void Batch(const std::function<void()>& changes) { PrefStore::Of(Engine::Get()).Batch(changes); }

}  // namespace cw::Prefs
