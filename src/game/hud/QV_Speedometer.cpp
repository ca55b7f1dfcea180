/*
 * Sets the bar's range once at start, then copies the car's speed to the label and the bar every
 * frame, showing 0 while there is no car.
 */
#include "game/hud/QV_Speedometer.h"

#include <string>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_Speedometer::Start() {
    if (!bar) return;
    bar->SetMinValue(0);
    bar->SetMaxValue(maxSpeed);
}

void QV_Speedometer::Update() {
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    const float speed = car ? car->speed : 0.0f;
    // The cast drops the fraction: 59.9 reads 59.
    if (label) label->text = std::to_string(static_cast<int>(speed));
    if (bar) bar->SetValueWithoutNotify(speed);
}

}  // namespace cw
