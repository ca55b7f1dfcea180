/*
 * Checks ClickPath from both sides: an accepted path becomes a pointer click that reaches the
 * button's listener one frame later, and a refused one returns false with a reason in its out
 * string. The fixture builds HUD, Entrance and Start, and a listener on Start counts the clicks.
 * The count is read only after Frame(), because ClickPath itself delivers nothing.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

namespace cw {
namespace {

class ClickPathTest : public test::UITest {
public:
    void SetUp() override {
        test::UITest::SetUp();
        hud = &MakeCanvas("HUD")->gameObject();
        SceneObject* entrance = Create("Entrance", hud);
        start = MakeButton("Start", entrance, {300, 300});
        start->onClick.AddListener([this] { ++clicks; });
    }
    SceneObject* hud = nullptr;
    Button* start = nullptr;
    int clicks = 0;
};

TEST_F(ClickPathTest, ClicksThroughThePointerAtTheNextFrame) {
    std::string why;
    ASSERT_TRUE(ClickPath(*engine, "HUD/Entrance/Start", why)) << why;
    EXPECT_EQ(clicks, 0) << "delivered with the next frame's input";
    Frame();
    EXPECT_EQ(clicks, 1);
    // A leading @ picks an object by component type instead of by path. Start is the one Button in
    // this scene, so the same listener fires again.
    ASSERT_TRUE(ClickPath(*engine, "@Button", why)) << why;
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickPathTest, RefusesWhatAPlayerCouldNotClick) {
    struct Case {
        const char* what;
        const char* path;
        void (*apply)(ClickPathTest&);
        const char* why;
    };
    const Case cases[] = {
        {"missing", "HUD/Entrance/Nope", [](ClickPathTest&) {}, "click \"HUD/Entrance/Nope\": no such object"},
        {"no type", "@Slider", [](ClickPathTest&) {}, "click \"@Slider\": no active object carries Slider"},
        {"hidden", "HUD/Entrance/Start",
         [](ClickPathTest& t) { t.hud->transform().Find("Entrance")->gameObject().SetActive(false); },
         "the object is hidden"},
        {"no button", "HUD/Entrance", [](ClickPathTest&) {}, "the object has no Button"},
        {"not interactable", "HUD/Entrance/Start", [](ClickPathTest& t) { t.start->interactable = false; },
         "the button is not interactable"},
        {"group", "HUD/Entrance/Start",
         [](ClickPathTest& t) { t.hud->AddComponent<CanvasGroup>()->interactable = false; },
         "a CanvasGroup above the button is not interactable"},
        {"off screen", "HUD/Entrance/Start",
         [](ClickPathTest& t) {
             t.start->GetComponent<UIRect>()->anchoredPosition = {-500, 300};
         },
         "the centre of the button is off screen"},
        {"covered", "HUD/Entrance/Start",
         [](ClickPathTest& t) {
             // The popup spans 100 to 500 on both axes, so it contains the button's centre at
             // (300, 300). It is created after Entrance under the same parent, which puts it on
             // top.
             t.MakeButton("Popup", t.hud, {300, 300}, {400, 400});
         },
         "the centre of the button is covered by \"HUD/Popup\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp rebuilds hud and start, so one case's change does not carry into the next. It
        // leaves clicks alone, so a click that slips through also fails the cases after it.
        SetUp();
        c.apply(*this);
        std::string why;
        EXPECT_FALSE(ClickPath(*engine, c.path, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // A click would arrive only with the next frame's input. Without this frame the zero count
        // would prove nothing.
        Frame();
        EXPECT_EQ(clicks, 0);
    }
}

}  // namespace
}  // namespace cw
