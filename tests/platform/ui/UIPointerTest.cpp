/*
 * Sends presses and releases through the input system and checks which button clicks, which
 * listeners run and what state the button shows. A click takes two frames, one with the pointer
 * down and one with it up, which is what Tap does. The hit goes to the topmost raycast target
 * under the pointer, judged by canvas sorting order and then by order in the tree. Tests that need
 * an empty scene partway through call StartEngine again, after which earlier object pointers must
 * not be used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UIFixture.h"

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
    // The press is seen within the frame that PointerDown runs, so the state can be checked before
    // the release.
    EXPECT_EQ(b->state(), SelectionState::Pressed);
    PointerUp(Screen({300, 300}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The pointer is up but still over the button, so the state falls back to highlighted and not
    // to normal.
    EXPECT_EQ(b->state(), SelectionState::Highlighted);

    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls.push_back(3); });
    Tap(Screen({300, 300}));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    // Pressed on the button, released elsewhere: no click.
    PointerDown(Screen({300, 300}));
    // (900, 600) is well outside the button, which covers 200 to 400 by 260 to 340. With the
    // pointer gone the button also loses its highlight.
    PointerUp(Screen({900, 600}));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(b->state(), SelectionState::Normal);
}

TEST_F(UIPointerTest, HiddenDisabledNonInteractableAndUnblockedButtonsGetNoClick) {
    struct Case {
        const char* what;
        void (*apply)(Button&);
    };
    // Each change works on the button, on the Panel above it or on the root canvas. A capture-free
    // lambda is enough, because all of them can be reached from the button.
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
        // A fresh scene per case. A button left over from an earlier case at the same spot could
        // otherwise take the tap and hide a failure.
        StartEngine();
        SceneObject* hud = &MakeCanvas()->gameObject();
        // The extra level lets the parent and group cases act on an ancestor that is not the
        // canvas itself.
        SceneObject* panel = Create("Panel", hud);
        Button* b = MakeButton("B", panel, {300, 300});
        int clicks = 0;
        b->onClick.AddListener([&] { ++clicks; });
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
    // Below covers 200 to 400 and Above 220 to 420, so x 310 lies inside both and only the
    // stacking decides.
    Tap(Screen({310, 300}));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // A non-interactable button on top still takes the hit.
    above->interactable = false;
    // The tap stops at the disabled button instead of falling through, so neither count moves.
    Tap(Screen({310, 300}));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(above->state(), SelectionState::Disabled);

    // A canvas with a higher sorting order covers both, even though it comes first in the scene.
    StartEngine();
    // Every pointer from the previous scene is stale after the restart, so this part builds its
    // own canvases and counters.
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

TEST_F(UIPointerTest, PressOnALabelReachesItsButton) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* b = MakeButton("B", hud, {300, 300});
    auto* label = Create("Label", &b->gameObject())->AddComponent<UIRect>();
    // The label fills the whole button, so no tap can hit the button's image beside it.
    label->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text* t = label->gameObject().AddComponent<Text>();
    // Makes the text itself the topmost hit. It has no Button, so the click has to find its way up
    // to the parent.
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
    // Changes the list while it is being run and hides the button as well. Neither may stop the
    // second listener of the same click or disturb the loop over the listeners.
    b->onClick.AddListener([&] {
        b->onClick.RemoveAllListeners();
        b->gameObject().SetActive(false);
    });
    b->onClick.AddListener([&] { ++second; });
    Tap(Screen({300, 300}));
    EXPECT_EQ(second, 1) << "the listeners of a click are those present when it fired";
    // The removal does take effect for later clicks: nothing is left on the event.
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace cw
