// The coin balance and the wave progress, kept in the preference store. Wave indexes count from 0.
#pragma once

namespace cw {

class QV_API {
public:
    QV_API() = default;

    static int GetCurrency();
    static void ConsumeCurrency(int consume);
    static void AddCurrency(int add);
    static int GetNextWave();    // the highest unlocked wave
    static int GetLatestWave();  // the current wave
    static void SetWave(int wave);
    static void ClearedWave(int wave);

private:
    static int WaveCount();
};

}  // namespace cw
