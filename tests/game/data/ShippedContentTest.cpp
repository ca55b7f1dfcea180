// The content the game ships with: every file loads, and the catalogues keep the promises the game
// code relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/data/QV_API.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Runs on the real content folder instead of a temporary one. The cached assets are forgotten
// before the engine starts, since an earlier test may have left objects loaded from its own files.
class ShippedContentTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::ForgetCachedDataAssets();
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
};

TEST_F(ShippedContentTest, EveryTemplateAndSceneLoads) {
    // Each entry directly in the folder is taken for a template named after its file without the
    // extension, so a stray file there fails the test.
    for (const auto& f : std::filesystem::directory_iterator(std::string(CRASHWAVE_CONTENT_DIR) + "/templates")) {
        const std::string name = f.path().stem().string();
        SCOPED_TRACE(name);
        SceneObject* t = nullptr;
        EXPECT_NO_THROW(t = Content::Of(*engine).Template(name));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, name);
    }
    for (const std::string& scene : Content::Of(*engine).project().scenes) {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(SceneManager::Of(*engine).LoadSceneNow(scene)) << SceneManager::Of(*engine).lastError();
    }
}

TEST_F(ShippedContentTest, WaveCatalogue) {
    QV_Waves* waves = QV_Waves::Instance();
    ASSERT_NE(waves, nullptr);
    ASSERT_EQ(waves->wave.size(), 25u);
    const auto& scenes = Content::Of(*engine).project().scenes;
    for (size_t i = 0; i < waves->wave.size(); ++i) {
        const QV_Waves::Wave& w = waves->wave[i];
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        // The reward grows by 100 a wave: wave 1 (i = 0) pays 200 and wave 25 (i = 24) pays 2600.
        EXPECT_EQ(w.waveCompletedPoints, 100 + 100 * static_cast<int>(i + 1));
        // The search starts at the second scene, so a wave set in the project's first scene fails.
        EXPECT_NE(std::find(scenes.begin() + 1, scenes.end(), w.sceneName), scenes.end());
        int enemies = 0;
        for (const QV_WaveUnit& u : w.waveUnit) {
            ASSERT_TRUE(u.enemy);
            EXPECT_EQ(u.enemy->name, u.name);
            EXPECT_GT(u.amount, 0);
            enemies += u.amount;
        }
        EXPECT_GT(enemies, 0);
    }
}

TEST_F(ShippedContentTest, VehicleCatalogue) {
    QV_PlayerVehicles* cars = QV_PlayerVehicles::Instance();
    ASSERT_NE(cars, nullptr);
    ASSERT_GE(cars->playerVehicles.size(), 3u);
    // A fresh store holds 0 coins, so the first car must cost nothing.
    EXPECT_LE(cars->playerVehicles[0].price, 0);
    std::set<std::string> names;
    // Starting at -1 lets a first price of 0 pass the strict comparison below; from then on each
    // car must cost more than the one before, so two equal prices fail.
    int previousPrice = -1;
    for (const auto& v : cars->playerVehicles) {
        ASSERT_TRUE(v.vehicle);
        SceneObject& root = v.vehicle->gameObject();
        SCOPED_TRACE(root.name);
        // The second member of insert's result is false when the name is already in the set, which
        // is how a duplicate shows.
        EXPECT_TRUE(names.insert(root.name).second) << "template names key ownership";
        EXPECT_NE(root.GetComponent<VehicleController>(), nullptr);
        EXPECT_GT(v.price, previousPrice);
        previousPrice = v.price;
    }
}

TEST_F(ShippedContentTest, SettingsNameRealLayersAndTemplates) {
    QV_Settings* s = QV_Settings::Instance();
    ASSERT_NE(s, nullptr);
    const ProjectSettings& p = Content::Of(*engine).project();
    // Settings hold layers as plain names, so each is looked up in the project; 0 is a valid
    // index, and a negative one means the name was not found.
    for (const std::string& layer : {s->enemyLayer, s->wheelColliderLayer, s->weaponLayer}) EXPECT_GE(p.LayerIndex(layer), 0) << layer;
    // These references are empty when the settings file leaves them out, so this shows that the
    // shipped file sets them and that they resolve.
    EXPECT_TRUE(s->explosion);
    EXPECT_TRUE(s->pointsCanvas);
    EXPECT_TRUE(s->hpCanvas);
}

}  // namespace
}  // namespace cw
