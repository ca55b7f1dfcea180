// The options' fullscreen switch: it asks the window's owner for the other mode, says which mode
// the window is in, and is not there where the window cannot switch.
#include <gtest/gtest.h>

#include "game/menu/QV_FullscreenToggle.h"
#include "platform/render/DisplayMode.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_FullscreenToggleTest : public test::EngineTest {
protected:
    QV_FullscreenToggle* AddSwitch() {
        SceneObject* o = Create("Fullscreen");
        label = Create("Label", o)->AddComponent<Text>();
        auto* toggle = o->AddComponent<QV_FullscreenToggle>();
        toggle->label = label;
        return toggle;
    }
    DisplayMode& mode() { return DisplayMode::Of(*engine); }
    Text* label = nullptr;
};

TEST_F(QV_FullscreenToggleTest, AsksForTheOtherModeAndSaysWhichTheWindowIsIn) {
    mode().SetState(true, false);
    QV_FullscreenToggle* toggle = AddSwitch();
    Frame();
    EXPECT_EQ(label->text, "FULLSCREEN: OFF");

    toggle->Toggle();
    EXPECT_EQ(mode().TakeRequest(), std::optional<bool>(true));
    mode().SetState(true, true);  // the owner switched
    Frame();
    EXPECT_EQ(label->text, "FULLSCREEN: ON");

    toggle->Toggle();
    toggle->Toggle();  // twice in a frame: back where it was
    EXPECT_EQ(mode().TakeRequest(), std::optional<bool>(true));
    EXPECT_EQ(mode().TakeRequest(), std::nullopt) << "a request is taken once";
}

TEST_F(QV_FullscreenToggleTest, IsNotThereWhereTheWindowCannotSwitch) {
    QV_FullscreenToggle* toggle = AddSwitch();
    Frame();
    EXPECT_FALSE(toggle->gameObject().activeSelf());
    toggle->Toggle();
    EXPECT_EQ(mode().TakeRequest(), std::nullopt);
}

}  // namespace
}  // namespace cw
