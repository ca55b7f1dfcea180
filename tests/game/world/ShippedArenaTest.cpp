// The shipped arenas never trap a car: full throttle from the spawn crosses the arena
// whatever the props' scatter, and from wherever it ends up the car backs out. GhostTown's street
// lamps stand clear of the scatter and go down, and out, when the car hits them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/world/QV_LampPost.h"
#include "game/world/QV_Prop.h"
#include "platform/content/Content.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

#include "platform/input/Input.h"
#include "support/ShippedLevelFixture.h"

namespace cw {
namespace {

struct ArenaCase {
    const char* scene;
    uint64_t seed;
};
void PrintTo(const ArenaCase& c, std::ostream* os) { *os << c.scene << " seed " << c.seed; }

class ShippedArenaTest : public test::ShippedLevelTest, public ::testing::WithParamInterface<ArenaCase> {
protected:
    void SetUp() override { StartShipped(GetParam().seed); }
};

TEST_P(ShippedArenaTest, ThrottleFromTheSpawnGetsAwayAndReverseBacksOut) {
    QV_GamePlayManager* gm = StartLevel(GetParam().scene);
    ASSERT_NE(gm, nullptr);
    const Transform& car = gm->playerVehicle->transform();
    const Vec3 spawn = car.position();

    Input& input = Input::Of(*engine);
    input.SetAxisOverride("Vertical", 1);
    float farthest = 0;
    for (int i = 0; i < 600; ++i) {  // 12 s: across the arena and into whatever stands at its end
        Frame(kStep);
        farthest = std::max(farthest, glm::length(car.position() - spawn));
    }
    EXPECT_GT(farthest, 60) << "stopped by something on the way across the arena";

    const Vec3 stuckAt = car.position();
    input.SetAxisOverride("Vertical", -1);
    Run(4);
    EXPECT_GT(glm::length(car.position() - stuckAt), 5) << "could not back out";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedArenaTest,
                         ::testing::Values(ArenaCase{"Farmland", 1}, ArenaCase{"Farmland", 2}, ArenaCase{"Farmland", 3},
                                           ArenaCase{"Highway", 1}, ArenaCase{"Highway", 2}, ArenaCase{"Highway", 3},
                                           ArenaCase{"GhostTown", 1}, ArenaCase{"GhostTown", 2},
                                           ArenaCase{"GhostTown", 3}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + "Seed" + std::to_string(info.param.seed);
                         });

class ShippedLampsTest : public test::ShippedLevelTest {
protected:
    std::vector<SceneObject*> Lamps() {
        std::vector<SceneObject*> lamps;
        for (SceneObject* r : engine->scene().roots())
            if (r->name.rfind("Lamp", 0) == 0) lamps.push_back(r);
        return lamps;
    }
    // How far the collider is from the vertical line through `at`, seen from above: exact for
    // boxes however they are turned, the world box's distance for other shapes.
    static float Clearance(const Collider& c, const Vec3& at) {
        if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            const Transform& t = box->transform();
            const Vec3 centre = t.TransformPoint(box->center);
            const Vec3 local = t.InverseTransformPoint(Vec3(at.x, centre.y, at.z));
            const Vec3 half = box->size.get() * 0.5f, mid = box->center.get();
            const Vec3 nearest = t.TransformPoint(glm::clamp(local, mid - half, mid + half));
            return glm::length(Vec2(nearest.x - at.x, nearest.z - at.z));
        }
        const Vec3 nearest = c.bounds().ClosestPoint(Vec3(at.x, c.bounds().center.y, at.z));
        return glm::length(Vec2(nearest.x - at.x, nearest.z - at.z));
    }
    static float Tilt(const SceneObject* o) {
        return glm::degrees(std::acos(std::clamp(glm::dot(o->transform().rotation() * math::Up, math::Up), -1.0f, 1.0f)));
    }
};

// Seeds whose scatter put a house on a lamp.
TEST_F(ShippedLampsTest, NoPropStandsOnALampAndTheLampsStayUp) {
    for (uint64_t seed : {51, 63, 85}) {
        StartShipped(seed);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("GhostTown"));
        Run(1);
        const auto lamps = Lamps();
        ASSERT_EQ(lamps.size(), 8u);
        for (SceneObject* lamp : lamps) {
            EXPECT_LT(Tilt(lamp), 1) << "seed " << seed << " " << lamp->name;
            const Vec3 pole = lamp->transform().position();
            for (SceneObject* r : engine->scene().roots()) {
                if (!r->GetComponent<QV_Prop>() || !r->activeInHierarchy()) continue;
                for (Collider* c : r->GetComponentsInChildren<Collider>()) {
                    if (c->isTrigger) continue;
                    EXPECT_GT(Clearance(*c, pole), 0.3f) << "seed " << seed << ": " << r->name << " on " << lamp->name;
                }
            }
        }
    }
}

// The eight along the streets and the scattered ones: each with its light and bulb, and a layer
// to fall to that the car passes through.
TEST_F(ShippedLampsTest, EveryLampPostHasItsLightBulbAndDebrisLayer) {
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("GhostTown"));
    Frame(kStep);
    const int debris = LayerMask::NameToLayer(*engine, "Debris");
    ASSERT_GE(debris, 0);
    EXPECT_FALSE(Content::Of(*engine).project().LayersCollide(debris, LayerMask::NameToLayer(*engine, "Player")));
    int posts = 0;
    for (SceneObject* r : engine->scene().roots())
        if (auto* post = r->GetComponent<QV_LampPost>()) {
            ++posts;
            EXPECT_TRUE(post->light && post->bulb) << r->name;
            EXPECT_EQ(post->fallenLayer, "Debris") << r->name;
        }
    EXPECT_GE(posts, 9);
}

TEST_F(ShippedLampsTest, TheCarKnocksALampDown) {
    QV_GamePlayManager* gm = StartLevel("GhostTown");
    ASSERT_NE(gm, nullptr);
    SceneObject* lamp = engine->scene().Find("Lamp1");
    ASSERT_NE(lamp, nullptr);
    Transform& car = gm->playerVehicle->transform();
    const Vec3 at = lamp->transform().position();
    car.SetPositionAndRotation(Vec3(at.x, car.position().y, at.z - 10), math::Identity());
    const float armor = gm->playerVehicle->armor, hp = gm->playerVehicle->hp;
    Input::Of(*engine).SetAxisOverride("Vertical", 1);
    Run(3.5f);  // about 2 s to reach it from a standstill
    EXPECT_GT(Tilt(lamp), 60);
    // Street furniture: mown down at no cost, then left lying as debris the car drives over.
    EXPECT_EQ(gm->playerVehicle->armor, armor);
    EXPECT_EQ(gm->playerVehicle->hp, hp);
    EXPECT_EQ(lamp->transform().Find("Collider")->gameObject().layer.get(), LayerMask::NameToLayer(*engine, "Debris"));
    EXPECT_TRUE(lamp->GetComponent<QV_LampPost>()->isOut());
    EXPECT_FALSE(engine->scene().Find("Lamp0")->GetComponent<QV_LampPost>()->isOut());
}

}  // namespace
}  // namespace cw
