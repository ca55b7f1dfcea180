// Every shipped scene starts its own music loop, clicks for its buttons, and the volume options
// reach the music and the effects; in a level the listener is at the car, not at the far rig.
#include <gtest/gtest.h>

#include <set>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/effects/QV_ButtonClicks.h"
#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_HitFeedback.h"
#include "game/effects/QV_Music.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/menu/QV_Options.h"
#include "platform/prefs/PrefStore.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Loads a scene from the game's content folder for each parameter and checks the sound objects
// found in it. Volumes go in through the options and are read back as the gain of a source, then
// the scene is loaded again to see them restored from the store. A derived fixture runs the same
// setup for the levels alone, where a car and a main camera are needed to place the listener.
class ShippedSoundTest : public test::EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Comes before the engine starts, so that this run loads its data assets anew.
        test::ForgetCachedDataAssets();
        StartEngine(CRASHWAVE_CONTENT_DIR);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a
        // loaded scene.
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow(GetParam())) << SceneManager::Of(*engine).lastError();
        Frame();
    }
};

TEST_P(ShippedSoundTest, TheSceneStartsItsMusicAndTheVolumeOptionsReachIt) {
    auto* music = scene().FindFirstObjectOfType<QV_Music>();
    ASSERT_NE(music, nullptr);
    AudioSource* source = music->source();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    // A search from the end limited to position 0 can match only at the start, so this asks for a
    // name that begins with the prefix.
    EXPECT_EQ(source->clip->name.rfind("music_", 0), 0u) << source->clip->name;
    EXPECT_GT(source->clip->length(), 8.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_LT(source->spatialBlend, 0.5f) << "music is not positioned";

    // Through the options panel, as the sliders call it (the panel may be inactive in the scene).
    SceneObject* panel = Create("OptionsProbe");
    auto* options = panel->AddComponent<QV_Options>();
    auto* slider = Create("Slider", panel)->AddComponent<Slider>();
    // The two volumes differ, so a slider that reached the wrong group would show.
    slider->SetValueWithoutNotify(0.25f);
    options->SetMusicVolume(slider);
    slider->SetValueWithoutNotify(0.5f);
    options->SetEffectsVolume(slider);
    AudioSystem& audio = AudioSystem::Of(*engine);
    EXPECT_FLOAT_EQ(audio.SourceGain(*source), 0.25f * music->volume);
    auto* clicks = scene().FindFirstObjectOfType<QV_ButtonClicks>();
    ASSERT_NE(clicks, nullptr) << "no click for the scene's buttons";
    ASSERT_TRUE(clicks->clip);
    EXPECT_EQ(clicks->clip->name, "ui_click");
    ASSERT_TRUE(clicks->moveClip) << "no sound for the selection moving";
    EXPECT_EQ(clicks->moveClip->name, "ui_move");
    EXPECT_FLOAT_EQ(audio.SourceGain(*clicks->source()), 0.5f) << "the click is an effect";

    // The stored values are applied again when a scene starts, the master volume too (a level
    // may be the first scene).
    PrefStore::Of(*engine).SetFloat("MasterVolume", 0.6f);
    // The live volumes are set to 1 while the store keeps 0.6 and 0.25, so the values read after
    // loading can only have come from the store.
    audio.SetListenerVolume(1);
    audio.SetGroupVolume(QV_Music::kMusicGroup, 1);
    // The scene is replaced here: music, source and clicks belong to the old one and must not be
    // used below.
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow(GetParam()));
    Frame();
    EXPECT_FLOAT_EQ(audio.groupVolume(QV_Music::kMusicGroup), 0.25f);
    EXPECT_FLOAT_EQ(audio.groupVolume(QV_Music::kEffectsGroup), 0.5f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.6f);
}

TEST_P(ShippedSoundTest, EachSceneHasItsOwnTune) {
    // Static, so it outlives each parameter's test and gathers the tunes of the scenes run in this
    // process. A scene run alone has nothing to be compared with.
    static std::set<std::string> tunes;
    const std::string tune = scene().FindFirstObjectOfType<QV_Music>()->clip->name;
    EXPECT_TRUE(tunes.insert(tune).second) << tune << " plays in two scenes";
}

// The scene names serve as test names too, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSoundTest, ::testing::Values("MainMenu", "Farmland", "Highway", "GhostTown"),
                         [](const auto& info) { return std::string(info.param); });

// A fixture of its own, because parameters belong to a fixture: this test needs a player's car,
// and the main menu is left out of its list. The tests of the base fixture are not run again for
// it.
class ShippedLevelSoundTest : public ShippedSoundTest {};

TEST_P(ShippedLevelSoundTest, TheListenerIsAtTheCarTurnedLikeTheCamera) {
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    ASSERT_TRUE(gm && gm->playerVehicle);
    auto* listener = scene().FindFirstObjectOfType<AudioListener>();
    ASSERT_NE(listener, nullptr);
    Camera* cam = Camera::MainOf(*engine);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetComponent<AudioListener>(), nullptr) << "a second listener on the camera";
    // Gives the camera and the listener a few frames to take their places.
    Frames(3);
    // With the camera close to the car, a listener left at the camera could pass for one at the
    // car.
    EXPECT_GT(glm::length(cam->transform().position() - gm->playerVehicle->transform().position()), 20.0f)
        << "the case this is about: the rig far from the car";
    EXPECT_EQ(listener->transform().position(), gm->playerVehicle->transform().position());
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows about half a degree between the two.
    EXPECT_GT(std::abs(glm::dot(listener->transform().rotation(), cam->transform().rotation())), 0.99999f);
    auto* feedback = scene().FindFirstObjectOfType<QV_HitFeedback>();
    ASSERT_NE(feedback, nullptr);
    // These references are set in the scene's data, so a level that lost one fails here.
    EXPECT_TRUE(feedback->coinSound && feedback->impactSound && feedback->crunchSound && feedback->shake);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelSoundTest, ::testing::Values("Farmland", "Highway", "GhostTown"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace cw
