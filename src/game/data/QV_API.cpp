#include "game/data/QV_API.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/data/QV_Keys.h"
#include "game/data/QV_Waves.h"
#include "platform/prefs/Prefs.h"

namespace cw {

int QV_API::WaveCount() {
    QV_Waves* waves = QV_Waves::Instance();
    return waves ? static_cast<int>(waves->wave.size()) : 0;
}

int QV_API::ToCoins(double amount) {
    if (std::isnan(amount)) return 0;
    return static_cast<int>(std::clamp(std::trunc(amount), double(INT_MIN), double(INT_MAX)));
}

// A hand-edited float balance is read as the number it is, not as 0 (which the next write would keep).
int QV_API::GetCurrency() { return Prefs::GetWholeNumber(QV_Keys::Currency, 0); }

void QV_API::StoreCurrency(long long balance) {
    Prefs::SetInt(QV_Keys::Currency, static_cast<int>(std::clamp<long long>(balance, INT_MIN, INT_MAX)));
}

void QV_API::ConsumeCurrency(int consume) { StoreCurrency(static_cast<long long>(GetCurrency()) - consume); }

void QV_API::AddCurrency(int add) { StoreCurrency(static_cast<long long>(add) + GetCurrency()); }

// A damaged save can hold a negative index; wave 0 is always playable.
int QV_API::GetNextWave() {
    const int n = std::max(Prefs::GetInt(QV_Keys::NextWaveIndex, 0), 0);
    const int count = WaveCount();
    if (n < count) return n;
    // An empty catalogue would give -1, an index nothing can use; wave 0 is the only sound answer.
    return std::max(count - 1, 0);
}

int QV_API::GetLatestWave() {
    return std::max(std::min(GetNextWave(), Prefs::GetInt(QV_Keys::SelectedWaveIndex, 0)), 0);
}

void QV_API::SetWave(int wave) {
    Prefs::SetInt(QV_Keys::SelectedWaveIndex, std::max(std::min(GetNextWave(), wave), 0));
}

void QV_API::ClearedWave(int wave) {
    if (wave >= GetNextWave()) Prefs::SetInt(QV_Keys::NextWaveIndex, wave + 1);
    if (wave < WaveCount() - 1) SetWave(wave + 1);
}

}  // namespace cw
