// The shipped levels' cameras, watched over a bot's run of a wave in each level: sampled every
// second after the countdown, the car stays at least 8% of the screen height long and inside the
// picture at 1280x720 and at 720x1560, and the horizon rolls by no more than 8 degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Autoplay.h"
#include "game/gameplay/QV_Camera.h"
#include "game/hud/QV_UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "support/ShippedLevelFixture.h"

namespace cw {
namespace {

constexpr float kMinLength = 0.08f;  // of the screen height
constexpr float kMaxRoll = 8;        // degrees

struct Level {
    const char* scene;
    int wave;  // index of the wave played
};
void PrintTo(const Level& c, std::ostream* os) { *os << c.scene; }

struct Screen {
    int width, height;
};

// Where the car's body box lands on a screen: its longer side as a share of the screen height,
// and whether all of it is in the picture.
struct View {
    float length;
    bool inside;
};

View Project(const Camera& cam, const BoxCollider& body, Screen screen) {
    const Transform& eye = cam.transform();
    const Quat toView = glm::inverse(eye.rotation());
    const float tanY = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float tanX = tanY * float(screen.width) / float(screen.height);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool inside = true;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = body.center.get() + body.size.get() * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 v = toView * (body.transform().TransformPoint(corner) - eye.position());  // +z ahead
        if (v.z <= 0) return {0, false};
        const float x = v.x / v.z, y = v.y / v.z;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        inside = inside && std::fabs(x) <= tanX && std::fabs(y) <= tanY;
    }
    return {std::max(maxX - minX, maxY - minY) / (2 * tanY), inside};
}

// The camera's turn about its viewing axis away from a level horizon, degrees.
float Roll(const Transform& eye) { return glm::degrees(std::atan2(eye.right().y, eye.up().y)); }

class LevelCameraTest : public test::ShippedLevelTest, public ::testing::WithParamInterface<Level> {};

TEST_P(LevelCameraTest, TheCarReadsAndTheHorizonStaysLevelThroughAWave) {
    const Level level = GetParam();
    PrefStore::Of(*engine).SetInt("NextWaveIndex", level.wave);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", level.wave);
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow(level.scene));
    app::LevelAutoplay bot;
    double time = 0, nextSample = -1;
    int samples = 0;
    float shortest = 1, worstRoll = 0;
    double shortestAt = 0, worstRollAt = 0, outsideAt = -1;
    for (; time < 300; time += kStep) {
        bot.Tick(*engine, time);
        Frame(kStep);
        QV_UIManager* hud = scene().FindFirstObjectOfType<QV_UIManager>();
        ASSERT_NE(hud, nullptr);
        if (hud->waveOver->activeInHierarchy() || hud->gameOver->activeInHierarchy()) break;
        QV_Camera* rig = scene().FindFirstObjectOfType<QV_Camera>();
        QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
        if (!hud->gamePlay->activeInHierarchy() || !rig || !rig->canTrack || !gm || !gm->playerVehicle) continue;
        if (nextSample < 0) nextSample = time + 1;  // the first second after the countdown zooms out
        if (time < nextSample) continue;
        nextSample += 1;
        const BoxCollider* body = nullptr;
        for (BoxCollider* box : gm->playerVehicle->gameObject().GetComponentsInChildren<BoxCollider>())
            if (!box->isTrigger && (!body || box->size.get().x * box->size.get().z > body->size.get().x * body->size.get().z)) body = box;
        ASSERT_NE(body, nullptr);
        for (Screen screen : {Screen{1280, 720}, Screen{720, 1560}}) {
            const View view = Project(*rig->cam, *body, screen);
            if (!view.inside && outsideAt < 0) outsideAt = time;
            if (view.length < shortest) shortest = view.length, shortestAt = time;
        }
        const float roll = std::fabs(Roll(rig->cam->transform()));
        if (roll > worstRoll) worstRoll = roll, worstRollAt = time;
        ++samples;
    }
    EXPECT_GE(samples, 20) << "the wave ended too soon to say much";
    EXPECT_GE(shortest, kMinLength) << "at " << shortestAt << " s";
    EXPECT_LE(worstRoll, kMaxRoll) << "at " << worstRollAt << " s";
    EXPECT_LT(outsideAt, 0) << "the car left the picture at " << outsideAt << " s";
    std::printf("%s: %d samples, shortest car %.3f of the screen height, largest roll %.1f degrees\n", level.scene,
                samples, shortest, worstRoll);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCameraTest,
                         ::testing::Values(Level{"Farmland", 3}, Level{"Highway", 8}, Level{"GhostTown", 16}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace cw
