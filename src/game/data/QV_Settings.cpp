#include "game/data/QV_Settings.h"

#include "platform/content/Reflect.h"

namespace cw {

void QV_Settings::Reflect(TypeBuilder<QV_Settings>& t) {
    t.Field("timeScale", &QV_Settings::timeScale)
        .Field("explosion", &QV_Settings::explosion)
        .Field("pointsCanvas", &QV_Settings::pointsCanvas)
        .Field("hpCanvas", &QV_Settings::hpCanvas)
        .Field("playerTag", &QV_Settings::playerTag)
        .Field("enemyLayer", &QV_Settings::enemyLayer)
        .Field("wheelColliderLayer", &QV_Settings::wheelColliderLayer)
        .Field("weaponLayer", &QV_Settings::weaponLayer)
        .Field("mobileQualityOptions", &QV_Settings::mobileQualityOptions)
        .Field("qualityOptions", &QV_Settings::qualityOptions);
}

QV_Settings* QV_Settings::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_Settings>(dynamic_cast<QV_Settings*>(LoadResource("QV_Settings")));
    return instance.get();
}

}  // namespace cw
