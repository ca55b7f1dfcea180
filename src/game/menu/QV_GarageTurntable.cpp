/*
 * Turns its object about the vertical axis each frame and writes the selected car's name, in
 * capitals, to a label. The car list and index are read from the menu manager on every turn, so
 * browsing needs no notification here.
 */
#include "game/menu/QV_GarageTurntable.h"

#include <cctype>
#include <cmath>

#include "game/menu/QV_MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace cw {

std::string QV_GarageTurntable::DisplayName(const std::string& objectName) {
    std::string s = objectName;
    // std::toupper is undefined for negative values, hence the unsigned cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void QV_GarageTurntable::Start() {
    angle_ = startAngle;
    Turn();
}

// Unscaled: the garage turns whatever the time scale was left at.
void QV_GarageTurntable::Update() {
    // The wrap keeps the angle within one turn: 350 plus 20 becomes 10.
    angle_ = std::fmod(angle_ + degreesPerSecond * engine().timeState().unscaledDeltaTime, 360.0f);
    Turn();
}

void QV_GarageTurntable::Turn() {
    transform().SetRotation(math::Euler(0, angle_, 0));
    QV_MainMenuManager* menu = QV_MainMenuManager::Instance();
    if (!nameLabel || !menu) return;
    const auto& cars = menu->instantiatedPlayerVehicles;
    const int i = menu->selectedPlayerVehicleIndex;
    if (i >= 0 && i < static_cast<int>(cars.size()) && cars[i]) nameLabel->text = DisplayName(cars[i]->name);
}

}  // namespace cw
