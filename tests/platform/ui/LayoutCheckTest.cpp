// The layout check that the HUD and garage tests rely on finds each kind of fault it names, and
// nothing in a tidy panel.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "support/LayoutCheck.h"

namespace cw {
namespace {

// A panel of 600 x 400 centred on the screen, so its bottom-left corner is at (340, 160) and child
// positions count from there. SetUp leaves it tidy, and each fault case then spoils one thing.
class LayoutCheckTest : public test::UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        engine->SetScreenSize(1280, 720);
        canvas = &MakeCanvas()->gameObject();
        panel = MakeRect("Panel", canvas, {640, 360}, {600, 400});
        panel->gameObject().AddComponent<UIImage>();
        button = MakeButton("Ok", &panel->gameObject(), {300, 80});
        label = MakeRect("Label", &panel->gameObject(), {300, 300}, {400, 60})->gameObject().AddComponent<Text>();
        label->text = "WAVE CLEARED";
        label->fontSize = 40;
        Frame();
    }
    // Joins the faults into one string, which is empty when there are none. Touch controls are
    // considered only when passed in.
    std::string Faults(const TouchControls* touch = nullptr) {
        return test::Lines(test::LayoutCheck{1280, 720, &panel->gameObject(), touch}.Faults(*engine));
    }
    SceneObject* canvas = nullptr;
    UIRect* panel = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(LayoutCheckTest, ATidyPanelHasNoFaults) { EXPECT_EQ(Faults(), ""); }

TEST_F(LayoutCheckTest, FindsEachKindOfFault) {
    struct Case {
        const char* what;
        void (*spoil)(LayoutCheckTest&);
        const char* fault;
    };
    // Positions are relative to the panel's corner at (340, 160). A button at y -180 has its
    // centre at -20 on the screen, so it runs from -60 to 20 and is cut by the edge. At (590, -80)
    // it covers 830 to 1030 by 40 to 120, fully on the screen, so the pedals are what it collides
    // with.
    const Case cases[] = {
        {"a text wider than its box", [](LayoutCheckTest& t) { t.label->fontSize = 90; }, "does not fit its box"},
        {"a text past the screen's edge",
         [](LayoutCheckTest& t) { t.label->GetComponent<UIRect>()->anchoredPosition.x = 1100; },
         "runs off the screen"},
        {"a text under a later image",
         [](LayoutCheckTest& t) {
             // The badge sits on the label's centre and is a later sibling, so it is drawn over
             // the text.
             t.MakeRect("Badge", &t.panel->gameObject(), {300, 300}, {60, 60})->gameObject().AddComponent<UIImage>();
         },
         "is hidden under HUD/Panel/Badge"},
        {"a button past the screen's edge",
         [](LayoutCheckTest& t) { t.button->GetComponent<UIRect>()->anchoredPosition.y = -180; },
         "is not fully on the screen"},
        {"a button under another object",
         [](LayoutCheckTest& t) {
             // The cover spans 150 to 450 by 70 to 130, which overlaps the upper part of the
             // button, 40 to 120, including its centre at 80.
             t.MakeRect("Cover", &t.panel->gameObject(), {300, 100}, {300, 60})->gameObject().AddComponent<UIImage>();
         },
         "is covered by HUD/Panel/Cover"},
        {"a button under the touch pedals",
         [](LayoutCheckTest& t) { t.button->GetComponent<UIRect>()->anchoredPosition = {590, -80}; },
         "lies under the touch controls"},
    };
    TouchControls touch;
    touch.forced = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        Frame();
        // Looks for the expected text anywhere in the result, so a case still passes when its
        // change causes a second fault as well.
        EXPECT_NE(Faults(&touch).find(c.fault), std::string::npos) << Faults(&touch);
    }
}

}  // namespace
}  // namespace cw
