// The wave catalogue: which enemies each wave spawns, where it plays and what clearing it pays.
#pragma once

#include <string>
#include <vector>

#include "game/data/QV_WaveUnit.h"
#include "platform/content/DataAsset.h"

namespace cw {

class QV_Waves : public DataAsset {
public:
    struct Wave {
        std::vector<QV_WaveUnit> waveUnit;
        std::string scene;  // authoring reference to the level's scene file; not read at run time
        std::string sceneName;
        int waveCompletedPoints = 0;

        static void Reflect(TypeBuilder<Wave>& t);
    };

    std::vector<Wave> wave;

    static inline Ref<QV_Waves> instance;
    static QV_Waves* Instance();
    static void Reflect(TypeBuilder<QV_Waves>& t);
};

}  // namespace cw
