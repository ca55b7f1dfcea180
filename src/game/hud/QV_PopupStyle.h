// On the points popup: tells coins from damage and keeps popups apart. A popup born at the
// player's car is coins earned (the car's score popup); any other is damage dealt. A popup that
// would cover one still showing takes the next free slot: one line up the screen each,
// alternately to its right and left. It comes after the popup's animator, which places the
// popup at once, so that it compares popups where they show.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class QV_PopupStyle : public Component {
public:
    Color coinColor{1, 0.82f, 0.15f, 1};
    float coinSize = 68;
    Color damageColor{1, 0.36f, 0.3f, 1};
    float damageSize = 50;
    Vec2 clearance{2.6f, 1.3f};  // m across and up the view that a popup keeps clear of others
    float lineHeight = 1.5f;  // m up the view per slot
    float sideStep = 2.8f;    // m across the view per pair of slots

    bool coins() const { return coins_; }
    int slot() const { return slot_; }
    Vec2 offset() const { return offset_; }  // m along the view's right and up

    void Awake() override;

    static void Reflect(TypeBuilder<QV_PopupStyle>& t);

private:
    static constexpr int kSlots = 9;
    bool coins_ = false;
    int slot_ = 0;
    Vec3 bornPos_{0};
    Vec2 offset_{0};
};

}  // namespace cw
