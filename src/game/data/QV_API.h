// The coin balance and the wave progress, kept in the preference store. Wave indexes count from 0.
#pragma once

namespace cw {

class QV_API {
public:
    QV_API() = default;

    static int GetCurrency();
    static void ConsumeCurrency(int consume);  // the balance saturates at the int range, never wraps
    static void AddCurrency(int add);
    static int GetNextWave();    // the highest unlocked wave
    static int GetLatestWave();  // the current wave
    static void SetWave(int wave);
    static void ClearedWave(int wave);

    // A score or price as whole coins: truncated toward zero, saturated to the int range, NaN as 0.
    static int ToCoins(double amount);

private:
    static int WaveCount();
    static void StoreCurrency(long long balance);
};

}  // namespace cw
