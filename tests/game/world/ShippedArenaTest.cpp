// The shipped arenas never trap a car: full throttle from the spawn crosses the arena
// whatever the props' scatter, and from wherever it ends up the car backs out.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace cw
