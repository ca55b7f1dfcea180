// The settings asset: global time scale, shared effect templates, the player tag, layer names and
// quality presets.
#pragma once

#include <string>

#include "game/data/QV_QualityOptions.h"
#include "platform/content/DataAsset.h"

namespace cw {

class QV_Settings : public DataAsset {
public:
    float timeScale = 1;
    Ref<SceneObject> explosion;
    Ref<SceneObject> pointsCanvas;  // carries QV_UIPoints
    Ref<SceneObject> hpCanvas;      // holds a slider
    std::string playerTag = "Player";
    std::string enemyLayer = "Enemy";
    std::string wheelColliderLayer = "WheelCollider";
    std::string weaponLayer = "Weapon";
    QV_QualityOptions mobileQualityOptions;
    QV_QualityOptions qualityOptions;

    static inline Ref<QV_Settings> instance;
    static QV_Settings* Instance();
    static void Reflect(TypeBuilder<QV_Settings>& t);
};

}  // namespace cw
