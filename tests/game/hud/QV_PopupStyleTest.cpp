// Coins earned and damage dealt read apart, and popups of one moment do not pile up.
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_PopupStyle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace cw {
namespace {

// Spawns copies of one popup prototype and checks how each styles and places itself. A copy's
// distance from the player's car decides between coin and damage looks, and popups near one
// another take numbered slots whose offsets keep their labels apart. The order of spawning
// matters, since a new popup takes the lowest slot that its living neighbours leave free.
class QV_PopupStyleTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AddGamePlay();
        Frame();
        car = QV_GamePlayManager::Instance()->playerVehicle.get();
        popup = engine->prototypes().CreateObject("Popup");
        // This scale makes one world unit 1 / 0.02 = 50 canvas units, the factor that the label's
        // position is checked with below.
        popup->transform().SetLocalScale(Vec3(0.02f));
        popup->AddComponent<QV_PopupStyle>();
        SceneObject* label = engine->prototypes().CreateObject("Label", &popup->transform());
        label->AddComponent<UIRect>();
        label->AddComponent<Text>();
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

TEST_F(QV_PopupStyleTest, PopupsThatWouldCoverOneAnotherTakeSeparateSlots) {
    const Vec3 at(10, 1, 10);
    QV_PopupStyle* a = Spawn(at);
    QV_PopupStyle* b = Spawn(at);
    // Half a unit aside is still close enough to collide, so the third popup has to avoid both
    // others.
    QV_PopupStyle* c = Spawn(at + Vec3(0.5f, 0, 0));
    EXPECT_EQ(a->slot(), 0);
    EXPECT_EQ(b->slot(), 1);
    EXPECT_EQ(c->slot(), 2);
    // With no camera the view's axes are the world's: right is +x, up is +y.
    EXPECT_EQ(a->offset(), Vec2(0));
    EXPECT_GT(glm::length(b->offset() - a->offset()), 1.0f);
    EXPECT_GT(c->offset().y, b->offset().y);
    // A negative product means the two x offsets have opposite signs, so neither may be zero.
    EXPECT_LT(b->offset().x * c->offset().x, 0) << "alternately right and left";
    const auto* label = b->GetComponentInChildren<UIRect>();
    EXPECT_EQ(label->anchoredPosition, b->offset() * 50.0f) << "the label moves, in canvas units";


    // The first popup still exists but no longer blocks the spot, so slot 0 is free by position
    // alone.
    a->transform().SetPosition(at + Vec3(0, 3, 0));  // risen out of the way, as the animation does
    EXPECT_EQ(Spawn(at)->slot(), 0);
    Destroy(&b->gameObject());
    // The frame lets the destruction take effect. Slot 0 is now held by the popup just spawned and
    // slot 2 by c, which leaves 1 as the lowest free slot.
    Frame();
    EXPECT_EQ(Spawn(at)->slot(), 1) << "a slot freed again is taken again";
}

}  // namespace
}  // namespace cw
