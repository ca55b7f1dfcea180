#include "platform/input/KeyMapStore.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace cw::KeyMapStore {

void Load(Input& input, const PrefStore& prefs) {
    input.ClearKeyMap();
    if (!prefs.HasKey(kPrefKey)) return;
    const std::string text = prefs.GetString(kPrefKey);
    const nlohmann::json map = nlohmann::json::parse(text, nullptr, false);
    auto refuse = [&](const std::string& problem) {
        Log::Error("Preferences: the key map " + std::string(kPrefKey) + " = '" + text + "' " + problem +
                   "; every key plays its own part");
    };
    if (!map.is_object()) return refuse("is not a JSON object of key names");
    for (auto& [part, key] : map.items())
        if (part.empty() || !key.is_string() || key.get_ref<const std::string&>().empty())
            return refuse("maps \"" + part + "\" to " + key.dump() + ", not to a key's name");
    const auto stored = map.get<std::map<std::string, std::string>>();
    for (auto& [part, key] : stored) input.RemapKey(part, key);
    // Keys trade places: a map that is not such a trade (a key with two parts, a part left with
    // no key) reads otherwise once its trades are made.
    if (input.keyMap() != stored) {
        input.ClearKeyMap();
        refuse("is not keys trading places");
    }
}

void Save(const Input& input, PrefStore& prefs) {
    if (input.keyMap().empty()) {
        prefs.DeleteKey(kPrefKey);
        return;
    }
    prefs.SetString(kPrefKey, nlohmann::json(input.keyMap()).dump());
}

}  // namespace cw::KeyMapStore
