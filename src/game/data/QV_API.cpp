#include "game/data/QV_API.h"

#include <algorithm>

#include "game/data/QV_Keys.h"
#include "game/data/QV_Waves.h"
#include "platform/prefs/Prefs.h"

namespace cw {

int QV_API::WaveCount() {
    QV_Waves* waves = QV_Waves::Instance();
    return waves ? static_cast<int>(waves->wave.size()) : 0;
}

int QV_API::GetCurrency() { return Prefs::GetInt(QV_Keys::Currency, 0); }

void QV_API::ConsumeCurrency(int consume) { Prefs::SetInt(QV_Keys::Currency, GetCurrency() - consume); }

void QV_API::AddCurrency(int add) { Prefs::SetInt(QV_Keys::Currency, add + GetCurrency()); }

int QV_API::GetNextWave() {
    const int n = Prefs::GetInt(QV_Keys::NextWaveIndex, 0);
    const int count = WaveCount();
    if (n < count) return n;
    // An empty catalogue would give -1, an index nothing can use; wave 0 is the only sound answer.
    return std::max(count - 1, 0);
}

int QV_API::GetLatestWave() { return std::min(GetNextWave(), Prefs::GetInt(QV_Keys::SelectedWaveIndex, 0)); }

void QV_API::SetWave(int wave) { Prefs::SetInt(QV_Keys::SelectedWaveIndex, std::min(GetNextWave(), wave)); }

void QV_API::ClearedWave(int wave) {
    if (wave >= GetNextWave()) Prefs::SetInt(QV_Keys::NextWaveIndex, wave + 1);
    if (wave < WaveCount() - 1) SetWave(wave + 1);
}

}  // namespace cw
