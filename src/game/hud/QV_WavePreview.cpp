/*
 * Turns a catalogue wave into two label texts, once, when the panel starts. WaveAt does the bounds
 * checks for both texts, so a missing wave leaves them blank. Roster merges the wave's units by
 * name, and Plural words each count.
 */
#include "game/hud/QV_WavePreview.h"

#include <utility>
#include <vector>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "platform/ui/Text.h"

namespace cw {

namespace {

// Waves count from 0: with 5 in the catalogue, 0 to 4 give a pointer into its vector and anything
// else gives null.
const QV_Waves::Wave* WaveAt(int wave) {
    const QV_Waves* waves = QV_Waves::Instance();
    if (!waves || wave < 0 || wave >= static_cast<int>(waves->wave.size())) return nullptr;
    return &waves->wave[wave];
}

// "Boss" becomes "Bosses" and "Walker" becomes "Walkers"; the empty test must precede back(),
// which is undefined on an empty string.
std::string Plural(const std::string& name, int count) {
    if (count == 1 || name.empty()) return name;
    return name + (name.back() == 's' ? "es" : "s");
}

}  // namespace

std::string QV_WavePreview::Roster(int wave) {
    const QV_Waves::Wave* w = WaveAt(wave);
    if (!w) return "";
    // A vector keeps first-seen order, where a map would sort by name: Walker 20, Runner 11,
    // Walker 12 gives 32 Walkers, then 11 Runners.
    std::vector<std::pair<std::string, int>> kinds;
    for (const QV_WaveUnit& unit : w->waveUnit) {
        if (unit.amount <= 0) continue;
        auto it = kinds.begin();
        while (it != kinds.end() && it->first != unit.name) ++it;
        if (it == kinds.end())
            kinds.emplace_back(unit.name, unit.amount);
        else
            it->second += unit.amount;
    }
    std::string line;
    for (const auto& [name, count] : kinds) {
        if (!line.empty()) line += " \u2022 ";
        line += std::to_string(count) + " " + Plural(name, count);
    }
    return line;
}

void QV_WavePreview::Start() {
    const int wave = QV_API::GetLatestWave();
    if (roster) roster->text = Roster(wave);
    const QV_Waves::Wave* w = WaveAt(wave);
    if (bonus) bonus->text = w && w->waveCompletedPoints > 0 ? bonusPrefix + std::to_string(w->waveCompletedPoints) : "";
}

}  // namespace cw
