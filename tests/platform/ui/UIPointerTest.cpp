/*
 * Checks which button, if any, gets the click when the pointer is pressed and released at a point
 * on the screen. The tests build canvases and buttons, add onClick listeners that record or count
 * calls, then tap a position passed through Screen() and compare the counts. Between them they
 * cover the order of listeners, states that block a click, overlap, panels that hold the pointer,
 * and listeners that change the event while it fires. The listeners capture locals by reference,
 * so taps belong in the scope that owns the counters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"
#include "platform/ui/NavigationScope.h"

namespace cw {
namespace {

using UIPointerTest = test::UITest;

TEST_F(UIPointerTest, ClickFiresListenersInOrderAndRemoveAllListenersClearsThem) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* b = MakeButton("Start", hud, {300, 300});
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    b->onClick.AddListener([&] { calls.push_back(2); });

    PointerDown(Screen({300, 300}));
    EXPECT_TRUE(calls.empty()) << "a press alone is no click";
    EXPECT_EQ(b->state(), SelectionState::Pressed);
    PointerUp(Screen({300, 300}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The pointer still rests on the button after the release, so the state falls back to
    // Highlighted. The release at {900, 600} further down leaves it Normal instead.
    EXPECT_EQ(b->state(), SelectionState::Highlighted);

    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls.push_back(3); });
    Tap(Screen({300, 300}));
    // A listener that survived the removal would show up here as an extra 1 or 2 before the 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    // Pressed on the button, released elsewhere: no click.
    PointerDown(Screen({300, 300}));
    PointerUp(Screen({900, 600}));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(b->state(), SelectionState::Normal);
}

TEST_F(UIPointerTest, HiddenDisabledNonInteractableAndUnblockedButtonsGetNoClick) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so each change has to
        // reach its target through the button it is given.
        void (*apply)(Button&);
    };
    const Case cases[] = {
        {"object hidden", [](Button& b) { b.gameObject().SetActive(false); }},
        {"parent hidden", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
        {"button disabled", [](Button& b) { b.SetEnabled(false); }},
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"group not interactable",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
        {"group lets the pointer through",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"graphic not a raycast target", [](Button& b) { b.GetComponent<UIImage>()->raycastTarget = false; }},
        {"canvas disabled", [](Button& b) { RootCanvasOf(b.gameObject())->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting the engine again for each case keeps an earlier case's canvas and button from
        // taking this tap.
        StartEngine();
        SceneObject* hud = &MakeCanvas()->gameObject();
        // The panel sits between canvas and button so that the parent and group cases change an
        // ancestor other than the canvas.
        SceneObject* panel = Create("Panel", hud);
        Button* b = MakeButton("B", panel, {300, 300});
        int clicks = 0;
        b->onClick.AddListener([&] { ++clicks; });
        // The change comes after the listener is added, so a count of 0 is due to the change and
        // not to a missing listener.
        c.apply(*b);
        Tap(Screen({300, 300}));
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(UIPointerTest, OnlyTheTopmostButtonReceivesTheClick) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* below = MakeButton("Below", hud, {300, 300});
    Button* above = MakeButton("Above", hud, {320, 300});  // later sibling: drawn on top
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    above->onClick.AddListener([&] { ++aboveClicks; });
    // At x 310 the tap is 10 units from either centre, where the two buttons overlap.
    Tap(Screen({310, 300}));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // A non-interactable button on top still takes the hit.
    above->interactable = false;
    Tap(Screen({310, 300}));
    // Both counts are unchanged: the disabled button swallowed the tap and did not pass it down to
    // the one below.
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(above->state(), SelectionState::Disabled);

    // A canvas with a higher sorting order covers both, even though it comes first in the scene.
    StartEngine();
    Canvas* overlay = MakeCanvas("Overlay", 5);
    Button* top = MakeButton("Top", &overlay->gameObject(), {300, 300});
    Button* under = MakeButton("Under", &MakeCanvas("HUD")->gameObject(), {300, 300});
    int topClicks = 0, underClicks = 0;
    top->onClick.AddListener([&] { ++topClicks; });
    under->onClick.AddListener([&] { ++underClicks; });
    Tap(Screen({300, 300}));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(UIPointerTest, APanelOnTopKeepsThePointerFromWhatItCoversAndWhatShowsBesideIt) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* under = MakeButton("Under", hud, {640, 360});
    Button* beside = MakeButton("Beside", hud, {150, 360});
    // Centred on {640, 360} and 600 by 400 in size, the panel spans x 340 to 940 and y 160 to 560.
    // That covers Under, while Beside at x 150 and Above at {1180, 660} lie outside it.
    SceneObject* panel = &MakeRect("Panel", hud, {640, 360}, {600, 400})->gameObject();
    panel->AddComponent<UIImage>();
    auto* scope = panel->AddComponent<NavigationScope>();
    // The position counts from the panel's lower left corner: {340 + 300, 160 + 100} is {640,
    // 260}, the third point that tapAll taps.
    Button* ok = MakeButton("Ok", panel, {300, 100});
    Button* above = MakeButton("Above", &MakeCanvas("Overlay", 5)->gameObject(), {1180, 660});
    int underClicks = 0, besideClicks = 0, okClicks = 0, aboveClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    beside->onClick.AddListener([&] { ++besideClicks; });
    ok->onClick.AddListener([&] { ++okClicks; });
    above->onClick.AddListener([&] { ++aboveClicks; });
    auto tapAll = [&] {
        for (Vec2 p : {Vec2{640, 360}, Vec2{150, 360}, Vec2{640, 260}, Vec2{1180, 660}}) Tap(Screen(p));
    };

    tapAll();
    EXPECT_EQ(underClicks, 0) << "covered by the panel";
    EXPECT_EQ(besideClicks, 0) << "beside the panel on top";
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(aboveClicks, 1) << "drawn above the panel";
    std::string why;
    // ClickPath must agree with the real pointer: it refuses the same button and names the panel
    // as the reason.
    EXPECT_FALSE(ClickPath(*engine, "HUD/Beside", why));
    EXPECT_NE(why.find("the panel \"HUD/Panel\" on top"), std::string::npos) << why;

    scope->SetEnabled(false);  // no longer a panel that holds the UI: it only covers
    tapAll();
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(besideClicks, 1);
    panel->SetActive(false);
    tapAll();
    // Totals over three rounds: Under is reached only once the panel is hidden, Beside from the
    // second round on. Ok goes away with its panel after two clicks, and Above was hit in all
    // three.
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(besideClicks, 2);
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(aboveClicks, 3);
}

TEST_F(UIPointerTest, PressOnALabelReachesItsButton) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* b = MakeButton("B", hud, {300, 300});
    auto* label = Create("Label", &b->gameObject())->AddComponent<UIRect>();
    // Corners at 0 and 1 with zero offsets stretch the label over the whole button, so the tap
    // lands on the text.
    label->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text* t = label->gameObject().AddComponent<Text>();
    // The text has to be a raycast target here, or the tap would pass to the button's own graphic
    // and the way up from child to button would go untested.
    t->raycastTarget = true;
    t->text = "GO";
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Tap(Screen({300, 300}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIPointerTest, ListenersMayClearListenersAndHideTheirButton) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* b = MakeButton("B", hud, {300, 300});
    int second = 0;
    // Clears the list while it is being run and then uses b again, so the running listener has to
    // outlive its own removal from the event.
    b->onClick.AddListener([&] {
        b->onClick.RemoveAllListeners();
        b->gameObject().SetActive(false);
    });
    b->onClick.AddListener([&] { ++second; });
    Tap(Screen({300, 300}));
    EXPECT_EQ(second, 1) << "the listeners of a click are those present when it fired";
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace cw
