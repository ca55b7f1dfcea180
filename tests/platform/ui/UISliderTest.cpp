/*
 * Drives a Slider through its setters, its change listeners and simulated pointer input. The first
 * two tests use a bare component without a canvas, so they cover clamping, rounding and
 * notification alone. The last one builds a canvas, a track and a fill, then works in screen
 * pixels: each pointer move is followed by a frame, after which the value, the notifications and
 * the fill's geometry are compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"

namespace cw {
namespace {

using UISliderTest = test::UITest;

TEST_F(UISliderTest, ValueStaysInRangeAndRoundsToWholeNumbers) {
    Slider* s = Create("S")->AddComponent<Slider>();
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},      {0, 1, false, -3, 0}, {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},      {0, 10, true, 12.7f, 10}, {5, 2, false, 3, 5},  // a maximum below the minimum pins
                                                                                     // to the minimum
    };
    // One slider serves every row, so it enters each with the previous row's value and limits.
    // Only the value after SetValue is checked, whatever the limit changes did to it before.
    for (const Case& c : cases) {
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(UISliderTest, ChangesNotifyListenersOnlyWhenTheValueMoves) {
    Slider* s = Create("S")->AddComponent<Slider>();
    s->SetMaxValue(100);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(80);
    s->SetValue(80);
    s->SetMaxValue(50);  // re-clamps the value and says so
    s->SetValueWithoutNotify(10);
    s->SetMaxValue(60);  // no change of value
    // 80 appears once although it was set twice, and 50 comes from the lowered maximum. The silent
    // 10 is absent here but is still the current value.
    EXPECT_EQ(seen, (std::vector<float>{80, 50}));
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(UISliderTest, DraggingSetsTheValueAndMovesTheFill) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    UIRect* slider = MakeRect("Volume", hud, {640, 360}, {400, 40});  // x 440..840
    slider->gameObject().AddComponent<UIImage>();
    Slider* s = slider->gameObject().AddComponent<Slider>();
    auto* area = Create("Fill Area", &slider->gameObject())->AddComponent<UIRect>();
    area->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fill = Create("Fill", &area->gameObject())->AddComponent<UIRect>();
    fill->Set({0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<UIImage>();
    s->fillRect = fill;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // The value is the pointer's share of the track's width: (540 - 440) / 400 = 0.25, and later
    // (740 - 440) / 400 = 0.75.
    PointerDown(Screen({540, 360}));
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    Input::Of(*engine).SetPointer(Screen({740, 360}), true);
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    Input::Of(*engine).SetPointer(Screen({2000, 360}), true);  // past the end: held at the maximum
    Frame();
    PointerUp(Screen({2000, 360}));
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    s->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    // Half of the 400 pixel track, measured from its left edge at 440.
    const DrawRect r = fill->screenRect();
    EXPECT_FLOAT_EQ(r.x, 440);
    EXPECT_FLOAT_EQ(r.width, 200);

    // Not interactable: a drag leaves it alone.
    s->interactable = false;
    // If it were heeded, this tap would bring the value back to 0.25.
    Tap(Screen({540, 360}));
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
}

}  // namespace
}  // namespace cw
