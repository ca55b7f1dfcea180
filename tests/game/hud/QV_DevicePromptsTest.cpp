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

TEST_F(QV_DevicePromptsTest, TheLineFollowsTheDeviceLastUsed) {
    SceneObject* o = Create("Prompts");
    auto* label = o->AddComponent<Text>();
    label->text = "left by the designer";
    auto* prompts = o->AddComponent<QV_DevicePrompts>();
    prompts->label = label;
    prompts->keyboard = "{w}  drive";
    prompts->controller = "A  select";
    Input::Of(*engine).SetKeyLabel("w", "Z");
    const std::pair<Input::Device, const char*> steps[] = {
        {Input::Device::Keyboard, "Z  drive"},
        {Input::Device::Controller, "A  select"},
        {Input::Device::Touch, ""},
        {Input::Device::Controller, "A  select"},
        {Input::Device::Keyboard, "Z  drive"},
    };
    for (auto [device, shown] : steps) {
        Input::Of(*engine).NoteDevice(device);
        Frame();
        EXPECT_EQ(label->text, shown);
    }
}

}  // namespace
}  // namespace cw
