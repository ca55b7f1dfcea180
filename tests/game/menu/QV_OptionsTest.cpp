// The options panel: quality toggles and the master volume, stored across a restart.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"

namespace cw {
namespace {

// Exercises the options panel through its toggle images and volume slider, and compares the
// widgets with the engine's quality level, the audio listener and the PrefStore. The panel takes
// over current values as it opens, so OpenOptions opens it and runs a frame before anything is
// read. OnOptionsChanged is static and outlives a test, so each test that subscribes must remove
// the fixture again; otherwise a later change would call a destroyed object.
class OptionsTest : public test::MenuTest {
protected:
    // OpenMenu is a toggle, so this opens the panel only if it is closed at the time of the call.
    void OpenOptions() {
        menu().OpenMenu(&Obj("UI/Options"));
        Frame();
    }
    QV_Options& options() { return At<QV_Options>("UI/Options"); }
    // The toggles as "L M H" with 1 for the on colour, 0 for the off colour, ? otherwise.
    std::string Toggles() {
        std::string out;
        for (const char* name : {"Low", "Medium", "High"}) {
            const Color c = At<UIImage>(std::string("UI/Options/") + name).color;
            out += c == options().onColor ? '1' : c == options().offColor ? '0' : '?';
        }
        return out;
    }

public:
    // Public because the test bodies live in derived classes, and C++ does not let those form
    // &OptionsTest::OnChanged for a protected member.
    void OnChanged() { ++changes; }
    int changes = 0;
};

TEST_F(OptionsTest, TheTogglesShowTheCurrentQualityLevelWhenThePanelOpens) {
    struct Case {
        int level;
        const char* toggles;
    };
    // Six levels share three toggles, repeating every three: level 4 lights the same toggle as
    // level 1, Medium.
    const Case cases[] = {{0, "100"}, {1, "010"}, {2, "001"}, {3, "100"}, {4, "010"}, {5, "001"}};
    StartMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine->SetQualityLevel(c.level);
        OpenOptions();
        EXPECT_EQ(Toggles(), c.toggles);
        // Without this the next OpenOptions would close the panel instead of opening it, and the
        // toggles would keep the previous level's colours.
        menu().OpenMenu(&Obj("UI/Options"));  // close
    }
}

TEST_F(OptionsTest, ChoosingAToggleRecoloursSetsItsPresetAndRaisesTheEventOnce) {
    StartMenu();
    OpenOptions();
    // Inside a test body, this has the type of the generated test class. The cast makes the object
    // match the class of the member pointer, and Remove is given the same pair.
    QV_Options::OnOptionsChanged.Add(static_cast<OptionsTest*>(this), &OptionsTest::OnChanged);
    struct Case {
        const char* toggle;
        const char* toggles;
        int level;
    };
    // The settings asset maps the toggles to levels 3, 4 and 5.
    const Case cases[] = {{"High", "001", 5}, {"Low", "100", 3}, {"Medium", "010", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        changes = 0;
        options().SetQuality(&At<UIImage>(std::string("UI/Options/") + c.toggle));
        EXPECT_EQ(Toggles(), c.toggles);
        EXPECT_EQ(engine->qualityLevel(), c.level);
        EXPECT_EQ(changes, 1);
    }
    QV_Options::OnOptionsChanged.Remove(static_cast<OptionsTest*>(this), &OptionsTest::OnChanged);
}

// The preset is picked by the image's name. An unknown name still takes the on colour and switches
// the three others off, but the quality level stays where it was.
TEST_F(OptionsTest, AToggleWithAnotherNameOnlyRecolours) {
    StartMenu();
    OpenOptions();
    engine->SetQualityLevel(1);
    SceneObject* other = Create("Ultra", &Obj("UI/Options"));
    UIImage* image = other->AddComponent<UIImage>();
    options().SetQuality(image);
    EXPECT_EQ(Toggles(), "000");
    EXPECT_EQ(image->color, options().onColor);
    EXPECT_EQ(engine->qualityLevel(), 1);
}

TEST_F(OptionsTest, VolumeIsStoredAppliedAndSurvivesARestartButQualityIsNot) {
    StartMenu();
    EXPECT_EQ(AudioSystem::Of(*engine).listenerVolume(), 1) << "a fresh store plays at full volume";
    OpenOptions();
    Slider& volume = At<Slider>("UI/Options/Volume");
    EXPECT_EQ(volume.value(), 1);

    QV_Options::OnOptionsChanged.Add(static_cast<OptionsTest*>(this), &OptionsTest::OnChanged);
    volume.SetValue(0.3f);  // the slider's designer call hands itself to SetMasterVolume
    QV_Options::OnOptionsChanged.Remove(static_cast<OptionsTest*>(this), &OptionsTest::OnChanged);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(PrefStore::Of(*engine).GetFloat("MasterVolume"), 0.3f);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0.3f);
    options().SetQuality(&At<UIImage>("UI/Options/High"));

    // Puts the listener back to full volume, so that 0.3 after the restart can only come from the
    // store.
    AudioSystem::Of(*engine).SetListenerVolume(1);
    Restart();
    // Checked before the panel is opened: the stored volume must apply even if the player does not
    // visit the options.
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0.3f)
        << "the menu applies the stored volume as it starts";
    EXPECT_EQ(engine->qualityLevel(), 0) << "the quality level is the platform's again";
    OpenOptions();
    EXPECT_FLOAT_EQ(At<Slider>("UI/Options/Volume").value(), 0.3f);
    EXPECT_EQ(Toggles(), "100");
}

TEST_F(OptionsTest, WithoutSubscribersChangesStillApply) {
    StartMenu();
    OpenOptions();
    ASSERT_EQ(QV_Options::OnOptionsChanged.count(), 0u);
    options().SetQuality(&At<UIImage>("UI/Options/Medium"));
    EXPECT_EQ(engine->qualityLevel(), 4);
    At<Slider>("UI/Options/Volume").SetValue(0.5f);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).listenerVolume(), 0.5f);
}

// Opening moves the slider to the current volume. That must not pass through SetMasterVolume, or
// merely looking at the panel would store a value.
TEST_F(OptionsTest, OpeningThePanelWritesNothing) {
    StartMenu();
    OpenOptions();
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("MasterVolume"));
}

}  // namespace
}  // namespace cw
