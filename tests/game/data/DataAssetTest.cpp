/*
 * Checks how the JSON data assets are loaded, cached and rejected. Each test writes a file into a
 * temporary content folder, starts the engine on it and asks the asset class's static Instance().
 * A good file yields one object that later calls return again, while a file of another class, with
 * a wrongly typed field or not there at all yields null. The cached object hangs on a static, so
 * it has to be forgotten before each test.
 */
#include <gtest/gtest.h>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class DataAssetTest : public test::EngineTest {
protected:
    // The engine is not started here: each test writes the files it needs first, then starts it on
    // that folder.
    void SetUp() override {
        test::ForgetCachedDataAssets();
    }
    test::TempContent files;
};

TEST_F(DataAssetTest, SettingsDefaultsWhenNothingIsAuthored) {
    files.Write("resources/QV_Settings.json", R"({"class": "QV_Settings"})");
    StartEngine(files.path());
    QV_Settings* s = QV_Settings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->timeScale, 1);
    EXPECT_EQ(s->playerTag, "Player");
    EXPECT_EQ(s->enemyLayer, "Enemy");
    EXPECT_EQ(s->wheelColliderLayer, "WheelCollider");
    EXPECT_EQ(s->weaponLayer, "Weapon");
    EXPECT_FALSE(s->explosion);
    EXPECT_FALSE(s->pointsCanvas);
    EXPECT_FALSE(s->hpCanvas);
    EXPECT_EQ(s->mobileQualityOptions.lowIndex, 0);
    EXPECT_EQ(s->mobileQualityOptions.medIndex, 1);
    EXPECT_EQ(s->mobileQualityOptions.highIndex, 2);
    EXPECT_EQ(s->mobileQualityOptions.medName, "Medium Name");
}

TEST_F(DataAssetTest, FirstCallLoadsLaterCallsReturnTheSameObject) {
    files.Write("resources/QV_Waves.json",
                R"({"class": "QV_Waves", "wave": [{"sceneName": "Level", "waveCompletedPoints": 150,
                    "waveUnit": [{"name": "Walker", "amount": 5}]}]})");
    StartEngine(files.path());
    QV_Waves* w = QV_Waves::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->wave.size(), 1u);
    EXPECT_EQ(w->wave[0].waveCompletedPoints, 150);
    EXPECT_EQ(w->wave[0].waveUnit[0].name, "Walker");
    // The unit in the file has no points, so this 10 is the field's own default.
    EXPECT_EQ(w->wave[0].waveUnit[0].points, 10);
    files.Write("resources/QV_Waves.json", R"({"class": "QV_Waves", "wave": []})");
    EXPECT_EQ(QV_Waves::Instance(), w);  // cached: the file is not read again
}

TEST_F(DataAssetTest, WrongClassYieldsEmptyAndIsRetriedOnEveryCall) {
    files.Write("resources/QV_Settings.json", R"({"class": "QV_Waves"})");
    StartEngine(files.path());
    EXPECT_EQ(QV_Settings::Instance(), nullptr);
    EXPECT_EQ(QV_Settings::Instance(), nullptr);
    // The failed load leaves the cache empty, so no object of the wrong class is kept.
    EXPECT_FALSE(QV_Settings::instance);
    // Missing altogether: empty as well.
    EXPECT_EQ(QV_PlayerVehicles::Instance(), nullptr);
}

TEST_F(DataAssetTest, AMalformedAssetIsLoggedWithItsPlaceAndYieldsEmpty) {
    files.Write("resources/QV_Settings.json", R"({"class": "QV_Settings", "timeScale": "fast"})");
    StartEngine(files.path());
    EXPECT_EQ(QV_Settings::Instance(), nullptr);
    ASSERT_FALSE(log.errorLines().empty());
    // The message names the file, then the field's path inside the JSON, then what was expected
    // and what was found.
    EXPECT_EQ(log.errorLines().back(),
              files.path() + "/resources/QV_Settings.json: /timeScale: expected a number, got \"fast\"");
}

}  // namespace
}  // namespace cw
