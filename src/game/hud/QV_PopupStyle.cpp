#include "game/hud/QV_PopupStyle.h"

#include <algorithm>
#include <vector>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace cw {

void QV_PopupStyle::Awake() {
    bornPos_ = transform().position();
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    // Across the ground only: the popup's animation may already have lifted it.
    const Vec3 gap = car ? car->transform().position() - bornPos_ : Vec3(1);
    coins_ = car && glm::length(Vec2(gap.x, gap.z)) < 0.01f;
    Text* text = GetComponentInChildren<Text>();
    if (text) {
        text->color = coins_ ? coinColor : damageColor;
        text->fontSize = coins_ ? coinSize : damageSize;
    }

    // The first slot with no other popup within `clearance` of it, where the others show now
    // (they rise as they live). The slots lie along the view's own axes, so that they stay apart
    // on screen from any camera height.
    const Camera* cam = Camera::MainOf(engine());
    const Vec3 right = cam ? cam->transform().right() : math::Right;
    const Vec3 up = cam ? cam->transform().up() : math::Up;
    auto shown = [&](const QV_PopupStyle& p) {
        return p.transform().position() + right * p.offset_.x + up * p.offset_.y;
    };
    std::vector<Vec3> others;
    for (SceneObject* root : gameObject().scene().roots())
        if (const QV_PopupStyle* p = root->GetComponent<QV_PopupStyle>(); p && p != this && !root->destroyed())
            others.push_back(shown(*p));
    auto offsetOf = [&](int slot) {
        const float side = static_cast<float>((slot + 1) / 2) * (slot % 2 ? 1.0f : -1.0f);
        return Vec2(sideStep * side, lineHeight * slot);
    };
    auto free = [&](Vec2 off) {
        const Vec3 p = bornPos_ + right * off.x + up * off.y;
        return std::none_of(others.begin(), others.end(), [&](const Vec3& o) {
            // As seen: across and up the view (what lies along it does not part them).
            const Vec2 d(glm::dot(o - p, right) / clearance.x, glm::dot(o - p, up) / clearance.y);
            return glm::dot(d, d) < 1;
        });
    };
    while (slot_ < kSlots - 1 && !free(offsetOf(slot_))) ++slot_;
    offset_ = offsetOf(slot_);
    // The root is the animator's (it rises); the label moves within the camera-facing canvas.
    const float unitsPerMetre = transform().localScale().x > 0 ? 1 / transform().localScale().x : 1.0f;
    if (UIRect* label = text ? text->GetComponent<UIRect>() : nullptr) label->anchoredPosition += offset_ * unitsPerMetre;
}

}  // namespace cw
