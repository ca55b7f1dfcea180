// The controller's prompts show only to a player whose last device is a controller.
#include <gtest/gtest.h>

#include "game/hud/QV_PadPrompts.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

using QV_PadPromptsTest = test::EngineTest;

// Takes one component and its label through a row of device changes, running a frame after each,
// so every step starts from the text the previous one left.
TEST_F(QV_PadPromptsTest, TheLineFollowsTheDeviceLastUsed) {
    SceneObject* o = Create("Prompts");
    auto* label = o->AddComponent<Text>();
    // The first step is the keyboard and expects an empty line, so this text has to be cleared
    // before a controller was ever used.
    label->text = "left by the designer";
    auto* prompts = o->AddComponent<QV_PadPrompts>();
    prompts->label = label;
    prompts->text = "A  select";
    const std::pair<Input::Device, const char*> steps[] = {
        {Input::Device::Keyboard, ""},
        {Input::Device::Controller, "A  select"},
        {Input::Device::Touch, ""},
        {Input::Device::Controller, "A  select"},
        {Input::Device::Keyboard, ""},
    };
    for (auto [device, shown] : steps) {
        Input::Of(*engine).NoteDevice(device);
        Frame();
        EXPECT_EQ(label->text, shown);
    }
}

}  // namespace
}  // namespace cw
