// On-screen driving controls: which finger presses what, and when they show.
#include <gtest/gtest.h>

#include "platform/input/TouchControls.h"

namespace cw {
namespace {

using Control = TouchControls::Control;

// The middle of a control in pixels, so that a finger placed there is clearly inside its rectangle
// at that screen size.
Vec2 Centre(Control c, int w, int h) {
    const DrawRect r = TouchControls::RectOf(c, w, h);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(TouchControlsTest, HiddenUntilTouchedOrForcedAndOnlyWhileDriving) {
    TouchControls t;
    UIDrawList ui;
    t.AppendDraws(ui, 800, 480);
    EXPECT_TRUE(ui.commands.empty());
    // Driving is on by default, so the controls are hidden here only because nothing has been
    // touched or forced yet.
    t.SetFingers({{1, Centre(Control::Gas, 800, 480)}}, 800, 480);
    EXPECT_FLOAT_EQ(t.pedal(), 0);  // not shown: not pressed

    t.forced = true;
    t.SetFingers({{1, Centre(Control::Gas, 800, 480)}}, 800, 480);
    EXPECT_FLOAT_EQ(t.pedal(), 1);
    t.AppendDraws(ui, 800, 480);
    EXPECT_EQ(ui.commands.size(), 10u);  // five controls, each a panel and a label

    // The finger on the gas is still held, but hiding the controls drops the pedal at once,
    // without another SetFingers. Being forced does not help when not driving.
    t.driving = false;
    EXPECT_FALSE(t.visible());
    EXPECT_FLOAT_EQ(t.pedal(), 0);
    t.forced = false;
    t.driving = true;
    t.MarkTouchUsed();
    EXPECT_TRUE(t.visible());
}

TEST(TouchControlsTest, FingersCombineIntoSteerAndPedal) {
    struct Case {
        std::vector<Control> held;
        float steer, pedal;
    };
    // Opposite controls cancel: gas with reverse gives 1 - 1 = 0. Brake and reverse pull the same
    // way but do not add up, so holding both gives -1, not -2.
    const Case cases[] = {
        {{}, 0, 0},
        {{Control::SteerLeft}, -1, 0},
        {{Control::SteerRight, Control::Gas}, 1, 1},
        {{Control::Brake}, 0, -1},
        {{Control::Reverse}, 0, -1},  // backs out as the down key does
        {{Control::Reverse, Control::Brake, Control::SteerRight}, 1, -1},
        {{Control::Gas, Control::Reverse}, 0, 0},
        {{Control::SteerLeft, Control::SteerRight, Control::Gas, Control::Brake}, 0, 0},
    };
    for (int w : {1280, 600}) {
        const int h = w == 1280 ? 720 : 1000;  // landscape and portrait
        for (const Case& c : cases) {
            // Fresh controls for each case, so no finger is carried over.
            TouchControls t;
            t.forced = true;
            std::vector<TouchControls::Finger> fingers;
            for (size_t i = 0; i < c.held.size(); ++i) fingers.push_back({int64_t(i), Centre(c.held[i], w, h)});
            // On the 1280 x 720 screen this is the point (640, 240), away from the controls; it
            // must not change the expected values.
            fingers.push_back({99, {w / 2.0f, h / 3.0f}});  // a finger on the scene presses nothing
            t.SetFingers(fingers, w, h);
            EXPECT_FLOAT_EQ(t.steer(), c.steer) << w << "x" << h;
            EXPECT_FLOAT_EQ(t.pedal(), c.pedal) << w << "x" << h;
        }
    }
}

TEST(TouchControlsTest, ControlsStayOnScreenAndApart) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{360, 640}, std::pair{320, 200}}) {
        const Control all[] = {Control::SteerLeft, Control::SteerRight, Control::Brake, Control::Gas,
                               Control::Reverse};
        for (size_t i = 0; i < 5; ++i) {
            const DrawRect a = TouchControls::RectOf(all[i], w, h);
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.width, w);
            EXPECT_LE(a.y + a.height, h);
            // Starting at i + 1 compares each of the ten pairs once and never a control with
            // itself.
            for (size_t j = i + 1; j < 5; ++j) {
                const DrawRect b = TouchControls::RectOf(all[j], w, h);
                // The comparisons are strict, so controls that merely share an edge do not count
                // as overlapping.
                const bool overlap =
                    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
                EXPECT_FALSE(overlap) << w << "x" << h << " controls " << i << " and " << j;
            }
        }
    }
}

}  // namespace
}  // namespace cw
