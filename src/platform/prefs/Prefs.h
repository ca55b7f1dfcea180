// The preference store of the running engine, for the static progress operations (QV_API) that
// have no component to go by; components use PrefStore::Of(engine()).
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace cw::Prefs {

inline int GetInt(const std::string& key, int defaultValue = 0) { return PrefStore::Of(Engine::Get()).GetInt(key, defaultValue); }
inline int GetWholeNumber(const std::string& key, int defaultValue = 0) {
    return PrefStore::Of(Engine::Get()).GetWholeNumber(key, defaultValue);
}
inline void SetInt(const std::string& key, int value) { PrefStore::Of(Engine::Get()).SetInt(key, value); }

}  // namespace cw::Prefs
