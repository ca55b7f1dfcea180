// The run's car tells when one of its owned weapons runs low and when it is worn out, once each,
// and never for a weapon that is not owned or a car that comes to the run already worn.
#include <gtest/gtest.h>

#include "game/data/QV_Keys.h"
#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIInfo.h"
#include "game/hud/QV_WeaponWearNotice.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

class QV_WeaponWearNoticeTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = AddGamePlay();
        SceneObject* toast = Create("Toast");
        info = toast->AddComponent<QV_UIInfo>();
        info->title = Create("Title", toast)->AddComponent<Text>();
        info->description = Create("Description", toast)->AddComponent<Text>();
        notice = toast->AddComponent<QV_WeaponWearNotice>();
        notice->sound = Ref<AudioClip>(clip.get());
        Frame();  // the flow controller spawns its own car first
    }
    // A car whose rack loads its wear from the store as it is enabled.
    QV_Weapons* Car(const char* name, float spikesWear) {
        PrefStore::Of(*engine).SetInt(QV_Keys::WeaponOwned(name, "Spikes"), 1);
        PrefStore::Of(*engine).SetFloat(QV_Keys::WeaponWear(name, "Spikes"), spikesWear);
        SceneObject* car = Create(name);
        car->SetActive(false);
        gm->playerVehicle = car->AddComponent<QV_PlayerManager>();
        auto* rack = car->AddComponent<QV_Weapons>();
        rack->weapons.resize(2);
        rack->weapons[0].weaponName = "Spikes";
        rack->weapons[1].weaponName = "Saws";  // not owned
        car->SetActive(true);
        EXPECT_EQ(rack->weapons[0].weaponDamaged, spikesWear);
        return rack;
    }
    // What the toast says after a frame (title / description), cleared for the next look.
    std::string Told() {
        Frame();
        std::string t = info->title->text + " / " + info->description->text;
        info->title->text = info->description->text = "";
        return t == " / " ? "" : t;
    }
    QV_GamePlayManager* gm = nullptr;
    QV_UIInfo* info = nullptr;
    QV_WeaponWearNotice* notice = nullptr;
    std::unique_ptr<AudioClip> clip = AudioClip::FromSamples("weapon_worn", 22050, 1, std::vector<int16_t>(2000, 1000));
};

TEST_F(QV_WeaponWearNoticeTest, LowAndWornAreToldOnceEach) {
    QV_Weapons* rack = Car("Car", 50);
    EXPECT_EQ(Told(), "");
    const std::pair<float, const char*> steps[] = {
        {60, ""},
        {70, "Spikes wearing out / Repair it in the garage"},
        {90, ""},
        {100, "Spikes worn out / It is off the car until you repair it in the garage"},
        {130, ""},
    };
    for (const auto& [wear, told] : steps) {
        rack->weapons[0].weaponDamaged = wear;
        EXPECT_EQ(Told(), told) << "wear " << wear;
    }
    rack->weapons[1].weaponDamaged = 100;
    EXPECT_EQ(Told(), "") << "a weapon that is not owned";
    // Each notice sounds, a weapon running low more softly.
    const auto& shots = notice->source()->shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volumeScale, notice->volume / 2);
    EXPECT_FLOAT_EQ(shots[1].volumeScale, notice->volume);
}

TEST_F(QV_WeaponWearNoticeTest, ACarThatStartsWornIsNoNews) {
    Car("Worn", 100);
    EXPECT_EQ(Told(), "");
    EXPECT_EQ(Told(), "");
}

}  // namespace
}  // namespace cw
