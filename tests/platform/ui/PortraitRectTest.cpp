/*
 * Tests two components that update a UI object as frames run: one swaps a rect's placement with
 * the screen's shape, the other writes a slider's value into a text. Each test changes an input,
 * runs Frame() and then reads the result, since the update happens in the frame.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/SliderValueText.h"

namespace cw {
namespace {

class PortraitRectTest : public test::UITest {};

TEST_F(PortraitRectTest, UsesItsPlacementOnATallScreenAndTheRectsOwnOnAWideOne) {
    Canvas* c = MakeCanvas();
    // On the tall screen the width ratio 0.5625 and the height ratio 1.7778 multiply to 1, so
    // their even blend is also 1.
    c->matchWidthOrHeight = 0.5f;  // one layout unit is one pixel at 1280 x 720 and at 720 x 1280
    SceneObject* canvas = &c->gameObject();
    UIRect* rect = MakeRect("Shop", canvas, {1000, 300}, {400, 500});
    auto* portrait = rect->gameObject().AddComponent<PortraitRect>();
    // Stretched across the bottom edge: 720 - 40 leaves 680 wide with 20 on either side, and the
    // bottom pivot at y 20 puts the lower edge at 1260 in y-down pixels.
    portrait->anchorMin = {0, 0};
    portrait->anchorMax = {1, 0};
    portrait->pivot = {0.5f, 0};
    portrait->anchoredPosition = {0, 20};
    portrait->sizeDelta = {-40, 450};
    Frame();
    EXPECT_EQ(rect->anchoredPosition, Vec2(1000, 300)) << "wide: the rect's own placement";

    engine->SetScreenSize(720, 1280);
    Frame();
    const DrawRect tall = rect->screenRect();
    EXPECT_FLOAT_EQ(tall.x, 20);
    EXPECT_FLOAT_EQ(tall.width, 720 - 40);
    EXPECT_FLOAT_EQ(tall.y + tall.height, 1280 - 20);

    // Going back to wide shows that the rect's own placement was kept while the portrait one was
    // in use.
    engine->SetScreenSize(1280, 720);
    Frame();
    EXPECT_EQ(rect->anchoredPosition, Vec2(1000, 300));
    EXPECT_EQ(rect->sizeDelta, Vec2(400, 500));
}

TEST_F(PortraitRectTest, SliderValueTextShowsTheScaledRoundedValue) {
    SceneObject* canvas = &MakeCanvas()->gameObject();
    SceneObject* bar = Create("Bar", canvas);
    auto* slider = bar->AddComponent<Slider>();
    SceneObject* label = Create("Value", bar);
    auto* text = label->AddComponent<Text>();
    auto* value = label->AddComponent<SliderValueText>();
    value->scale = 100;
    value->suffix.push_back('%');
    // 0.644 scales to 64.4 and shows 64, while 0.645 scales to about 64.5 and shows 65.
    for (auto [v, shown] : {std::pair{0.644f, "64%"}, {0.645f, "65%"}, {1.0f, "100%"}, {0.0f, "0%"}}) {
        slider->SetValue(v);
        Frame();
        EXPECT_EQ(text->text, shown) << v;
    }
}

}  // namespace
}  // namespace cw
