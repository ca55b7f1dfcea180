#include "game/data/QV_Waves.h"

#include "platform/content/Reflect.h"

namespace cw {

void QV_Waves::Wave::Reflect(TypeBuilder<Wave>& t) {
    t.Field("waveUnit", &Wave::waveUnit)
        .Field("scene", &Wave::scene)
        .Field("sceneName", &Wave::sceneName)
        .Field("waveCompletedPoints", &Wave::waveCompletedPoints);
}

void QV_Waves::Reflect(TypeBuilder<QV_Waves>& t) { t.Field("wave", &QV_Waves::wave); }

QV_Waves* QV_Waves::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_Waves>(dynamic_cast<QV_Waves*>(LoadResource("QV_Waves")));
    return instance.get();
}

}  // namespace cw
