// A shipped zombie keeps its body while alive and hands it out of physics once dead.
#include <gtest/gtest.h>

#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_EnemyCorpse.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/ShippedLevelFixture.h"

namespace cw {
namespace {

class QV_EnemyCorpseTest : public test::ShippedLevelTest, public ::testing::WithParamInterface<const char*> {
protected:
    static int SolidColliders(const SceneObject& o) {
        int n = 0;
        for (Collider* c : o.GetComponentsInChildren<Collider>()) n += !c->isTrigger && c->enabled();
        return n;
    }
};

TEST_P(QV_EnemyCorpseTest, ADeadZombieNoLongerStopsACar) {
    SceneObject* zombie = Instantiate(*Content::Of(*engine).Template(GetParam()), Vec3(0), math::Identity());
    ASSERT_NE(zombie->GetComponent<QV_EnemyCorpse>(), nullptr);
    auto* enemy = zombie->GetComponent<QV_Enemy>();
    Frames(5, kStep);
    EXPECT_GT(SolidColliders(*zombie), 0);
    EXPECT_FALSE(zombie->GetComponent<Rigidbody>()->isKinematic);

    enemy->Damage(enemy->hp / 2);  // knocked down, alive: still a body to ram
    Frames(5, kStep);
    EXPECT_GT(SolidColliders(*zombie), 0);

    enemy->Damage(enemy->hp + 1);
    ASSERT_TRUE(enemy->died);
    Frame(kStep);
    EXPECT_EQ(SolidColliders(*zombie), 0);
    EXPECT_TRUE(zombie->GetComponent<Rigidbody>()->isKinematic);  // it does not fall through the ground
}

INSTANTIATE_TEST_SUITE_P(Shipped, QV_EnemyCorpseTest, ::testing::Values("Walker", "Runner", "Brute"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace cw
