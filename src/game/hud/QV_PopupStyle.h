// On the points popup, before its animator: tells coins from damage and keeps popups of the same
// moment apart. A popup born at the player's car is coins earned (the car's score popup); any
// other is damage dealt. Popups born within `together` seconds and `near` metres of each other
// take the next free slot: one line up each, alternately to the right and left of the view.
#pragma once

#include "platform/content/Reflect.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class QV_PopupStyle : public Component {
public:
    Color coinColor{1, 0.82f, 0.15f, 1};
    float coinSize = 68;
    Color damageColor{1, 0.36f, 0.3f, 1};
    float damageSize = 50;
    float together = 0.3f;  // s of game time
    float near = 3;         // m
    float lineHeight = 1.1f;  // m up per slot
    float sideStep = 0.9f;    // m sideways per pair of slots

    bool coins() const { return coins_; }
    int slot() const { return slot_; }

    void Awake() override;

    static void Reflect(TypeBuilder<QV_PopupStyle>& t);

private:
    bool coins_ = false;
    int slot_ = 0;
    float bornAt_ = 0;
    Vec3 bornPos_{0};
};

}  // namespace cw
