// Game time: the engine's TimeState, advanced by the frame; components read engine().timeState().
#pragma once

#include <algorithm>

namespace cw {

struct TimeState {
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // clamped to 1/3 s
    float time = 0;               // scaled time since start
    float unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;  // the frame being run (1 in the first); between frames, the last one

    void SetTimeScale(float scale) { timeScale = std::max(0.0f, scale); }  // never below 0
};

}  // namespace cw
