#include "game/hud/QV_PopupStyle.h"

#include <set>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_PopupStyle::Awake() {
    bornAt_ = Time::time();
    bornPos_ = transform().position();
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    coins_ = car && glm::length(car->transform().position() - bornPos_) < 0.01f;
    if (Text* text = GetComponentInChildren<Text>()) {
        text->color = coins_ ? coinColor : damageColor;
        text->fontSize = coins_ ? coinSize : damageSize;
    }

    std::set<int> taken;
    for (SceneObject* root : gameObject().scene().roots()) {
        const QV_PopupStyle* other = root->GetComponent<QV_PopupStyle>();
        if (!other || other == this || root->destroyed()) continue;
        if (bornAt_ - other->bornAt_ <= together && glm::length(other->bornPos_ - bornPos_) <= near)
            taken.insert(other->slot_);
    }
    while (taken.count(slot_)) ++slot_;
    if (slot_ == 0) return;
    const Camera* cam = Camera::main();
    const Vec3 right = cam ? cam->transform().right() : math::Right;
    const float side = static_cast<float>((slot_ + 1) / 2) * (slot_ % 2 ? 1.0f : -1.0f);
    transform().SetPosition(bornPos_ + math::Up * (lineHeight * slot_) + right * (sideStep * side));
}

void QV_PopupStyle::Reflect(TypeBuilder<QV_PopupStyle>& t) {
    t.Field("coinColor", &QV_PopupStyle::coinColor)
        .Field("coinSize", &QV_PopupStyle::coinSize)
        .Field("damageColor", &QV_PopupStyle::damageColor)
        .Field("damageSize", &QV_PopupStyle::damageSize)
        .Field("together", &QV_PopupStyle::together)
        .Field("near", &QV_PopupStyle::near)
        .Field("lineHeight", &QV_PopupStyle::lineHeight)
        .Field("sideStep", &QV_PopupStyle::sideStep);
}

CW_REGISTER_COMPONENT(QV_PopupStyle)

}  // namespace cw
