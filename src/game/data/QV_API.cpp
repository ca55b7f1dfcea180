#include "game/data/QV_API.h"

#include <algorithm>

#include "game/data/QV_Waves.h"
#include "platform/prefs/Prefs.h"

namespace cw {

int QV_API::WaveCount() {
    QV_Waves* waves = QV_Waves::Instance();
    return waves ? static_cast<int>(waves->wave.size()) : 0;
}

int QV_API::GetCurrency() { return Prefs::GetInt("Currency", 0); }

void QV_API::ConsumeCurrency(int consume) { Prefs::SetInt("Currency", GetCurrency() - consume); }

void QV_API::AddCurrency(int add) { Prefs::SetInt("Currency", add + GetCurrency()); }

int QV_API::GetNextWave() {
    const int n = Prefs::GetInt("NextWaveIndex", 0);
    const int count = WaveCount();
    if (n < count) return n;
    // An empty catalogue would give -1, an index nothing can use; wave 0 is the only sound answer.
    return std::max(count - 1, 0);
}

int QV_API::GetLatestWave() { return std::min(GetNextWave(), Prefs::GetInt("SelectedWaveIndex", 0)); }

void QV_API::SetWave(int wave) { Prefs::SetInt("SelectedWaveIndex", std::min(GetNextWave(), wave)); }

void QV_API::ClearedWave(int wave) {
    if (wave >= GetNextWave()) Prefs::SetInt("NextWaveIndex", wave + 1);
    if (wave < WaveCount() - 1) SetWave(wave + 1);
}

}  // namespace cw
