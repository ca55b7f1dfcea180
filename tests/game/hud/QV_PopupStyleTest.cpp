// Coins earned and damage dealt read apart, and popups of one moment do not pile up.
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_PopupStyle.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

class QV_PopupStyleTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddGamePlay();
        Frame();
        car = QV_GamePlayManager::Instance()->playerVehicle.get();
        popup = engine->prototypes().CreateObject("Popup");
        popup->AddComponent<QV_PopupStyle>();
        engine->prototypes().CreateObject("Label", &popup->transform())->AddComponent<Text>();
    }
    QV_PopupStyle* Spawn(const Vec3& at) {
        return Instantiate(*popup, at, math::Identity())->GetComponent<QV_PopupStyle>();
    }
    QV_PlayerManager* car = nullptr;
    SceneObject* popup = nullptr;
};

TEST_F(QV_PopupStyleTest, ThePopupAtTheCarIsCoinsAndTheOneAtAZombieIsDamage) {
    ASSERT_NE(car, nullptr);
    QV_PopupStyle* coins = Spawn(car->transform().position());
    QV_PopupStyle* damage = Spawn(car->transform().position() + Vec3(30, 0, 0));
    EXPECT_TRUE(coins->coins());
    EXPECT_FALSE(damage->coins());
    const Text* coinText = coins->GetComponentInChildren<Text>();
    const Text* damageText = damage->GetComponentInChildren<Text>();
    EXPECT_EQ(coinText->color, coins->coinColor);
    EXPECT_EQ(damageText->color, damage->damageColor);
    EXPECT_NE(coinText->color, damageText->color);
    EXPECT_GT(coinText->fontSize, damageText->fontSize);
    EXPECT_EQ(damage->slot(), 0) << "30 m apart: nothing to avoid";
}

TEST_F(QV_PopupStyleTest, PopupsOfOneMomentTakeSeparateSlotsAndLaterOnesStartAgain) {
    const Vec3 at(10, 1, 10);
    QV_PopupStyle* a = Spawn(at);
    QV_PopupStyle* b = Spawn(at);
    QV_PopupStyle* c = Spawn(at + Vec3(0.5f, 0, 0));
    EXPECT_EQ(a->slot(), 0);
    EXPECT_EQ(b->slot(), 1);
    EXPECT_EQ(c->slot(), 2);
    const Vec3 pa = a->transform().position(), pb = b->transform().position(), pc = c->transform().position();
    EXPECT_EQ(pa, at);
    EXPECT_GT(glm::length(pb - pa), 1.0f);
    EXPECT_GT(glm::length(pc - pb), 1.0f);
    EXPECT_GT(pc.y, pb.y);
    EXPECT_LT((pb.x - at.x) * (pc.x - at.x - 0.5f), 0) << "alternately right and left";

    RunSeconds(0.5f);
    EXPECT_EQ(Spawn(at)->slot(), 0);
}

}  // namespace
}  // namespace cw
