// A screen's prompts name the controls of the device the player last used, and none to a device
// that has no line.
#include <gtest/gtest.h>

#include "game/hud/QV_DevicePrompts.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

using QV_DevicePromptsTest = test::EngineTest;

// Takes one label through a series of devices and pad kinds, running a frame after each change so
// the prompts can rewrite the text. Key and pad placeholders are filled from what Input knows, so
// w shows as Z here.
TEST_F(QV_DevicePromptsTest, TheLineFollowsTheDeviceLastUsed) {
    SceneObject* o = Create("Prompts");
    auto* label = o->AddComponent<Text>();
    label->text = "left by the designer";
    auto* prompts = o->AddComponent<QV_DevicePrompts>();
    prompts->label = label;
    prompts->keyboard = "{w}  drive";
    prompts->controller = "{pad:a}  select";
    Input::Of(*engine).SetKeyLabel("w", "Z");
    struct Step {
        Input::Device device;
        ControllerKind pad;
        const char* shown;
    };
    // The order matters, as the steps share one label. Touch has no line set and follows the
    // controller, so the old text must be cleared, not kept.
    const Step steps[] = {
        {Input::Device::Keyboard, ControllerKind::Xbox, "Z  drive"},
        {Input::Device::Controller, ControllerKind::Xbox, "A  select"},
        {Input::Device::Touch, ControllerKind::Xbox, ""},
        {Input::Device::Controller, ControllerKind::PlayStation, "\u2715  select"},
        {Input::Device::Keyboard, ControllerKind::PlayStation, "Z  drive"},
    };
    for (const Step& s : steps) {
        Input::Of(*engine).NoteDevice(s.device);
        Input::Of(*engine).SetControllerKind(s.pad);
        Frame();
        EXPECT_EQ(label->text, s.shown);
    }
}

}  // namespace
}  // namespace cw
