// The UI's navigation for a controller or the arrow keys: pushes move a selection between the
// controls the pointer could reach, submit clicks it, panels keep it, and the pointer ends it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "platform/content/ContentError.h"
#include "platform/ui/NavigationScope.h"

namespace cw {
namespace {

// Gives the engine two axes and two buttons with no keys behind them and names them to the
// navigation, so the tests push and press by name. Input and navigation belong to the engine: a
// test that calls StartEngine has to call Configure again and rebuild its controls.
class UINavigationTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Configure();
    }
    void Configure() {
        InputSettings in;
        in.axes.resize(2);
        in.axes[0].name = "NavX";
        in.axes[1].name = "NavY";
        in.buttons.resize(2);
        in.buttons[0].name = "Submit";
        in.buttons[1].name = "Cancel";
        Input::Of(*engine).Configure(in);
        // The names go by position: horizontal axis, vertical axis, submit, cancel.
        UISystem::Of(*engine).navigation().Configure({"NavX", "NavY", "Submit", "Cancel"});
    }
    // Sets the push without running a frame. The override stays until the next call, which is how
    // a test holds a direction over many frames.
    void Hold(Vec2 dir) {
        Input& in = Input::Of(*engine);
        in.SetAxisOverride("NavX", dir.x);
        in.SetAxisOverride("NavY", dir.y);
    }
    // A push and its release, a frame each.
    void Push(Vec2 dir) {
        Hold(dir);
        Frame();
        // The released frame makes the next Push a new one; without it two pushes the same way
        // would be one held push, which waits for the repeat delay.
        Hold({0, 0});
        Frame();
    }
    Selectable* selected() { return UISystem::Of(*engine).navigation().selected(); }
    std::string SelectedName() {
        Selectable* s = selected();
        return s ? s->gameObject().name : "(none)";
    }

    // Two rows of three: A B C over D E F.
    void MakeGrid(SceneObject* parent) {
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        // Columns are at x 200, 600 and 1000, and y counts from the bottom. For i = 4, 4 % 3 = 1
        // gives x 600 and the lower row gives y 300: E.
        for (int i = 0; i < 6; ++i) grid[i] = MakeButton(names[i], parent, {200.0f + 400 * (i % 3), i < 3 ? 600.0f : 300.0f});
    }
    Button* grid[6] = {};
};

constexpr Vec2 kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};

TEST_F(UINavigationTest, APushMovesToTheNearestControlThatWay) {
    struct Case {
        int from;
        Vec2 dir;
        const char* to;
    };
    // The first number is an index into grid. C pushed right and D pushed left stay where they
    // are: the selection does not wrap round to the other end of the row.
    const Case cases[] = {
        {0, kRight, "B"}, {1, kRight, "C"}, {2, kRight, "C"},  // nothing further: it stays
        {0, kDown, "D"},  {4, kUp, "B"},    {4, kLeft, "D"},   {5, kLeft, "E"}, {3, kUp, "A"}, {3, kLeft, "D"},
    };
    SceneObject* hud = &MakeCanvas()->gameObject();
    MakeGrid(hud);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(grid[c.from]->gameObject().name) + " pushed " + std::to_string(c.dir.x) + "," +
                     std::to_string(c.dir.y));
        Push(kDown);  // navigating
        // The push before this turns navigation on and may select something; Select then sets the
        // starting control whatever that was.
        UISystem::Of(*engine).navigation().Select(grid[c.from]);
        Push(c.dir);
        EXPECT_EQ(SelectedName(), c.to);
        EXPECT_TRUE(selected()->selected());
        EXPECT_EQ(selected()->state(), SelectionState::Highlighted);
    }
    EXPECT_FALSE(grid[0]->selected()) << "the control left behind is no longer shown as selected";
}

TEST_F(UINavigationTest, WithNothingSelectedAPushStartsAtTheMarkedControlElseFromTheScreensEdge) {
    struct Case {
        Vec2 dir;
        const char* first;
    };
    // A push enters from the opposite edge, near the middle of the screen. Down enters at the top,
    // where B at x 600 is nearest to 640; right enters at the left, where D at y 300 is nearer to
    // 360 than A at 600.
    const Case fromTheEdge[] = {{kDown, "B"}, {kUp, "E"}, {kRight, "D"}, {kLeft, "F"}};
    for (const Case& c : fromTheEdge) {
        SCOPED_TRACE(c.first);
        StartEngine();
        Configure();
        MakeGrid(&MakeCanvas()->gameObject());
        Frame();
        EXPECT_EQ(selected(), nullptr) << "nothing is selected before a push";
        Push(c.dir);
        EXPECT_EQ(SelectedName(), c.first);
    }
    StartEngine();
    Configure();
    MakeGrid(&MakeCanvas()->gameObject());
    // Pushing up from the edge would give E, so F can come from the mark alone.
    grid[5]->navigationStart = true;
    Push(kUp);
    EXPECT_EQ(SelectedName(), "F") << "the start is taken whatever the push";
}

// Reads a button in its Update, after the UI had its turn at step 1.
class ButtonReader : public Component {
public:
    std::string button;
    int seen = 0;
    // A press that the UI has taken no longer shows in GetButtonDown, so seen counts the presses
    // left to the game.
    void Update() override {
        if (Input::Of(engine()).GetButtonDown(button)) ++seen;
    }
};

TEST_F(UINavigationTest, SubmitClicksTheSelectedButtonAndNothingElseReadsThatPress) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    MakeGrid(hud);
    auto* reader = hud->AddComponent<ButtonReader>();
    reader->button = "Submit";
    int clicks = 0;
    grid[1]->onClick.AddListener([&] { ++clicks; });
    struct Announced {
        int n = 0;
        void On(Button&) { ++n; }
    } announced;
    UISystem::Of(*engine).buttonClicked.Add(&announced, &Announced::On);

    grid[1]->navigationStart = true;  // B
    Input::Of(*engine).PressButton("Submit");
    Frame();
    EXPECT_EQ(reader->seen, 1) << "with nothing selected the press is the game's";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(SelectedName(), "B") << "and it shows where the selection starts";

    // The selection is there now, so this press clicks B and is taken before the reader's Update:
    // seen stays at 1.
    Input::Of(*engine).PressButton("Submit");
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(announced.n, 1) << "a navigation click is announced as a pointer click is";
    EXPECT_EQ(reader->seen, 1) << "the press went to the button";
    EXPECT_TRUE(Input::Of(*engine).GetButton("Submit")) << "it is still held";
}

TEST_F(UINavigationTest, ASliderTakesThePushesAlongItsDirection) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    Button* above = MakeButton("Above", hud, {300, 600});
    UIRect* r = MakeRect("Volume", hud, {300, 300}, {300, 40});
    r->gameObject().AddComponent<UIImage>();
    auto* slider = r->gameObject().AddComponent<Slider>();
    slider->SetValue(0.5f);
    UISystem::Of(*engine).navigation().Select(slider);
    // A push down is across the slider's direction and finds no control below, so it turns
    // navigation on without moving the value or the selection.
    Push(kDown);  // navigating, from the slider: nothing below
    ASSERT_EQ(selected(), slider);

    Push(kRight);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f) << "a tenth of the range";
    Push(kLeft);
    Push(kLeft);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    slider->SetValue(1);
    Push(kRight);
    EXPECT_EQ(selected(), slider) << "at its end it keeps the push rather than losing the selection";
    slider->wholeNumbers = true;
    // The maximum is raised first, so that 3 lies within the range when it is set.
    slider->SetMaxValue(10);
    slider->SetValue(3);
    Push(kRight);
    EXPECT_FLOAT_EQ(slider->value(), 4) << "whole numbers step by one";

    slider->direction = SliderDirection::BottomToTop;
    Push(kLeft);
    EXPECT_FLOAT_EQ(slider->value(), 4) << "across its direction a push is not its own";
    slider->direction = SliderDirection::LeftToRight;
    Push(kUp);
    EXPECT_EQ(selected(), above);
}

TEST_F(UINavigationTest, OnlyControlsThePointerCouldClickAreSelected) {
    struct Case {
        const char* what;
        void (*apply)(Button& e, SceneObject& hud, UITest& t);
    };
    const Case cases[] = {
        {"not navigable", [](Button& e, SceneObject&, UITest&) { e.navigable = false; }},
        {"not interactable", [](Button& e, SceneObject&, UITest&) { e.interactable = false; }},
        {"hidden", [](Button& e, SceneObject&, UITest&) { e.gameObject().SetActive(false); }},
        {"disabled", [](Button& e, SceneObject&, UITest&) { e.SetEnabled(false); }},
        {"covered by a panel",
         [](Button&, SceneObject& hud, UITest& t) {
             // Covers x 450 to 750 and y 200 to 400, all of E but neither D, which ends at 300,
             // nor F, which starts at 900. Made after the grid, it lies on top.
             t.MakeRect("Panel", &hud, {600, 300}, {300, 200})->gameObject().AddComponent<UIImage>();
         }},
        {"off screen", [](Button& e, SceneObject&, UITest&) { e.GetComponent<UIRect>()->anchoredPosition.y = -500; }},
        {"in a group that is not interactable",
         [](Button& e, SceneObject&, UITest&) { e.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes E in its own way, so the scene is built anew to keep them apart.
        StartEngine();
        Configure();
        SceneObject* hud = &MakeCanvas()->gameObject();
        MakeGrid(hud);
        c.apply(*grid[4], *hud, *this);
        Push(kDown);
        UISystem::Of(*engine).navigation().Select(grid[5]);
        // From F the nearest control to the left would be E; arriving at D shows that E was
        // skipped rather than the push refused.
        Push(kLeft);
        EXPECT_EQ(SelectedName(), "D") << "E is passed by";
    }
}

TEST_F(UINavigationTest, APanelOnTopKeepsTheSelectionAndClosingItGoesBackToItsOpener) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    MakeGrid(hud);
    UIRect* panel = MakeRect("Panel", hud, {640, 200}, {400, 200});
    panel->gameObject().AddComponent<NavigationScope>();
    // Placed from the panel's own corner, which is at (440, 100): Ok is at (540, 200) and Cancel
    // at (740, 200) on the canvas.
    Button* ok = MakeButton("Ok", &panel->gameObject(), {100, 100}, {120, 60});
    Button* cancel = MakeButton("Cancel", &panel->gameObject(), {300, 100}, {120, 60});
    cancel->navigationStart = true;
    panel->gameObject().SetActive(false);
    grid[0]->onClick.AddListener([&] { panel->gameObject().SetActive(true); });
    cancel->onClick.AddListener([&] { panel->gameObject().SetActive(false); });

    Push(kRight);  // D, from the left edge
    Push(kUp);     // A
    ASSERT_EQ(SelectedName(), "A");
    Input::Of(*engine).PressButton("Submit");
    // The first frame clicks A, which opens the panel; the second lets the navigation run with the
    // panel open.
    Frame();
    Frame();
    EXPECT_EQ(selected(), cancel) << "the panel's start takes the selection as the panel shows";
    // Up and right have nowhere to go inside the panel, the first left reaches Ok and the second
    // stays there.
    for (Vec2 dir : {kUp, kRight, kLeft, kLeft}) Push(dir);
    EXPECT_EQ(selected(), ok) << "the controls beside the panel are out of reach: " << SelectedName();
    Push(kRight);
    Input::Of(*engine).PressButton("Submit");
    Frame();
    Frame();
    EXPECT_EQ(selected(), grid[0]) << "back on the control that opened the panel";

    // Cancel closes the panel on top through its cancel button, selected or not, and the press
    // is the panel's; with no panel it is the game's.
    auto* reader = hud->AddComponent<ButtonReader>();
    reader->button = "Cancel";
    panel->GetComponent<NavigationScope>()->cancelButton = cancel;
    Input::Of(*engine).PressButton("Cancel");
    Frame();
    EXPECT_EQ(reader->seen, 1);
    // Opens the panel through A's click handler, without a press that the reader could count.
    grid[0]->OnPointerClick();
    Frame();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    // Moving the pointer drops the selection, so the cancel press has to find its button through
    // the scope's cancelButton.
    Input::Of(*engine).SetPointer({5, 5}, false);  // the pointer's player: nothing selected
    Frame();
    Input::Of(*engine).PressButton("Cancel");
    Frame();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(reader->seen, 1);

    // A selection that goes on the same panel passes to the control that takes its place, once
    // there is one; a push meanwhile goes on from that place.
    Push(kRight);
    Push(kUp);
    ASSERT_EQ(SelectedName(), "A");
    grid[0]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(selected(), nullptr);
    // Takes A's place at (200, 600). The next frame selects it without a push, since navigation is
    // still on.
    Button* swap = MakeButton("A2", hud, {200, 600});
    Frame();
    EXPECT_EQ(selected(), swap);
    swap->gameObject().SetActive(false);
    Frame();
    // Nothing is selected, but the place is remembered: B is to its right, whereas a start from
    // the left edge would give D.
    Push(kRight);
    EXPECT_EQ(SelectedName(), "B") << "from where A was";
}

TEST_F(UINavigationTest, AHeldPushRepeatsButNotIntoAPanelThatOpensLater) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    std::vector<Button*> row;
    for (int i = 0; i < 8; ++i) row.push_back(MakeButton("B" + std::to_string(i), hud, {80.0f + 150 * i, 360}, {100, 60}));
    struct Moves {
        int n = 0;
        void On(Selectable&) { ++n; }
    } moves;
    UISystem::Of(*engine).navigation().navigated.Add(&moves, &Moves::On);
    Push(kRight);
    ASSERT_EQ(selected(), row[0]);
    Hold(kRight);
    Frame();
    EXPECT_EQ(selected(), row[1]);
    RunSeconds(0.3f);
    EXPECT_EQ(selected(), row[1]) << "no repeat before the delay";
    // The hold is now a little over 0.45 s long and one repeat has come, so the delay ends
    // somewhere after the first 0.3 s.
    RunSeconds(0.15f);
    EXPECT_EQ(selected(), row[2]);
    RunSeconds(0.55f);
    EXPECT_EQ(selected(), row[6]) << "then one every period";
    // B0 from the first push, B1 at once, B2 after the delay and B3 to B6 by repeats make 7.
    EXPECT_EQ(moves.n, 7) << "each step is announced (a sound, say)";
    UISystem::Of(*engine).navigation().navigated.Remove(&moves, &Moves::On);
    Hold({0, 0});
    Frame();

    // Steering through a run with nothing to select, then the pause menu opens under the held stick.
    StartEngine();
    Configure();
    hud = &MakeCanvas()->gameObject();
    SceneObject* pause = Create("Pause", hud);
    for (int i = 0; i < 3; ++i) MakeButton("P" + std::to_string(i), pause, {300.0f + 300 * i, 360}, {100, 60});
    pause->SetActive(false);
    // Held from here to the end of the test with no release in between, so the buttons appear
    // under a push that began before them.
    Hold(kRight);
    RunSeconds(1);
    pause->SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(selected(), nullptr) << SelectedName();
}

TEST_F(UINavigationTest, ThePointerEndsTheSelectionAndTheRingShowsOnlyWhileItLasts) {
    SceneObject* hud = &MakeCanvas()->gameObject();
    MakeGrid(hud);
    UISystem& ui = UISystem::Of(*engine);
    UINavigation& nav = ui.navigation();
    auto ringRects = [&] {
        UIDrawList screen;
        std::vector<WorldUIDraw> world;
        ui.AppendDraws(scene(), 1280, 720, screen, world);
        std::vector<DrawRect> out;
        // The ring is drawn as plain rects with no mark of their own, so they are told apart by
        // the red and green of focusColor; other graphics in this scene must not share those.
        for (const UIDrawCommand& c : screen.commands)
            if (c.kind == UIDrawCommand::Kind::Rect && c.color.r == nav.focusColor.r && c.color.g == nav.focusColor.g)
                out.push_back(c.rect);
        return out;
    };
    EXPECT_TRUE(ringRects().empty());
    Push(kDown);  // B: 200x80 centred on (600, 120) on screen
    // The ring's outer bounds: left, top, right, bottom.
    auto bounds = [&] {
        const std::vector<DrawRect> ring = ringRects();
        EXPECT_EQ(ring.size(), 4u);
        Vec4 b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0, 0};
        for (const DrawRect& r : ring)
            b = {std::min(b.x, r.x), std::min(b.y, r.y), std::max(b.z, r.x + r.width), std::max(b.w, r.y + r.height)};
        return b;
    };
    const float w = nav.focusWidth;
    // B covers 500 to 700 and 80 to 160, and the ring lies outside it by its width on each side.
    EXPECT_EQ(bounds(), Vec4(500 - w, 80 - w, 700 + w, 160 + w));

    // A slider's ring takes in a handle that stands out of its track.
    UIRect* track = MakeRect("Volume", hud, {640, 400}, {300, 20});
    track->gameObject().AddComponent<UIImage>();
    auto* slider = track->gameObject().AddComponent<Slider>();
    UIRect* handle = MakeRect("Handle", &track->gameObject(), {0, 10}, {40, 40});  // placed by the value
    handle->gameObject().AddComponent<UIImage>();
    slider->handleRect = handle;
    slider->SetValue(1);
    nav.Select(slider);
    // At value 1 the handle is centred on the track's right end, x 790 and y 320 on screen, so it
    // covers 770 to 810 and 300 to 340. Together with the track, 490 to 790, that gives 490 to
    // 810.
    EXPECT_EQ(bounds(), Vec4(490 - w, 300 - w, 810 + w, 340 + w));
    nav.Select(grid[1]);

    Input::Of(*engine).SetPointer({40, 40}, false);
    Frame();
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(grid[1]->selected());
    EXPECT_TRUE(ringRects().empty());
    grid[4]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(selected(), nullptr) << "no longer navigating: nothing is picked for the player";
}

TEST(UINavigationSettingsTest, TheProjectNamesItsInputsAndBadNamesAreErrors) {
    // A fragment, not whole JSON: it leaves the input object open so that the navigation part can
    // be added, which therefore begins with a comma or is empty.
    const std::string axes =
        R"("axes": [{"name": "NavX", "positive": ["right"], "controller": ["leftx", "dpright"],
                     "controllerNegative": ["dpleft"]}, {"name": "NavY"}],
           "buttons": [{"name": "Submit", "keys": ["return"]}])";
    auto parse = [&](const std::string& navigation) {
        return ProjectSettings::Parse(
            nlohmann::json::parse(R"({"scenes": ["Menu"], "input": {)" + axes + navigation + "}}"), "project.json");
    };
    const ProjectSettings ok = parse(R"(, "navigation": {"horizontal": "NavX", "vertical": "NavY", "submit": "Submit"})");
    EXPECT_EQ(ok.input.navigation.horizontal, "NavX");
    EXPECT_EQ(ok.input.navigation.submit, "Submit");
    EXPECT_EQ(ok.input.axes[0].controllerNegative, std::vector<std::string>{"dpleft"});
    EXPECT_TRUE(parse("").input.navigation.horizontal.empty()) << "no navigation unless asked";

    // Each entry pairs a navigation part with the exact error text: file, path of the key, then
    // the reason. NavX is refused as submit because it names an axis, not a button.
    const std::pair<const char*, const char*> bad[] = {
        {R"(, "navigation": {"horizontal": "Steer"})",
         "project.json: /input/navigation/horizontal: no axis is named \"Steer\""},
        {R"(, "navigation": {"submit": "NavX"})", "project.json: /input/navigation/submit: no button is named \"NavX\""},
        {R"(, "navigation": {"up": "NavY"})",
         "project.json: /input/navigation/up: unknown key \"up\" (expected horizontal, vertical, submit, cancel)"},
        {R"(, "navigation": {"cancel": "Back"})", "project.json: /input/navigation/cancel: no button is named \"Back\""},
        {R"(, "navigation": 5)", "project.json: /input/navigation: expected an object, got 5"},
        {R"(, "navigation": {"vertical": ["NavY"]})",
         "project.json: /input/navigation/vertical: expected a string, got [\"NavY\"]"},
    };
    for (auto [navigation, error] : bad) {
        try {
            parse(navigation);
            ADD_FAILURE() << "accepted " << navigation;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

TEST(UINavigationInputTest, APressTakenForOneButtonIsTakenForEveryButtonItsKeyFeeds) {
    Input in;
    InputSettings settings;
    settings.buttons.resize(3);
    settings.buttons[0].name = "Submit";
    settings.buttons[0].positive = {"return"};
    settings.buttons[0].controller = {"start", "a"};
    settings.buttons[1].name = "Pause";
    settings.buttons[1].positive = {"p"};
    settings.buttons[1].controller = {"start"};
    settings.buttons[2].name = "Brake";
    settings.buttons[2].controller = {"x"};
    in.Configure(settings);
    in.SetControllerButton("start", true);
    in.SetControllerButton("x", true);
    in.PollInput();
    ASSERT_TRUE(in.GetButtonDown("Submit") && in.GetButtonDown("Pause") && in.GetButtonDown("Brake"));
    // Submit's press came from start, which Pause also listens to, so both lose it. Brake was
    // pressed by x, which Submit does not use, and keeps its own.
    in.TakeButtonDown("Submit");
    EXPECT_FALSE(in.GetButtonDown("Submit"));
    EXPECT_FALSE(in.GetButtonDown("Pause")) << "one press of Start, gone to one reader";
    EXPECT_TRUE(in.GetButtonDown("Brake")) << "another button's press is its own";
    EXPECT_TRUE(in.GetButton("Pause")) << "still held";
}

TEST(UINavigationInputTest, ControllerButtonsPushAnAxisEitherWay) {
    Input in;
    InputSettings settings;
    settings.axes.resize(1);
    settings.axes[0].name = "NavX";
    settings.axes[0].controller = {"leftx", "dpright"};
    settings.axes[0].controllerNegative = {"dpleft"};
    in.Configure(settings);
    struct Case {
        const char* what;
        void (*apply)(Input&);
        float value;
    };
    const Case cases[] = {
        {"the pad's left", [](Input& i) { i.SetControllerAxis("dpleft", 1); }, -1},
        {"the pad's right", [](Input& i) { i.SetControllerAxis("dpright", 1); }, 1},
        {"the stick, the stronger",
         [](Input& i) {
             // The inputs are not added, which would give -0.5: the one with the larger size wins,
             // 0.7 against 0.2, and keeps its sign.
             i.SetControllerAxis("leftx", -0.7f);
             i.SetControllerAxis("dpright", 0.2f);
         },
         -0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One Input serves all the cases, so what the case before left set is put back to zero.
        for (const char* a : {"leftx", "dpright", "dpleft"}) in.SetControllerAxis(a, 0);
        c.apply(in);
        in.PollInput();
        EXPECT_FLOAT_EQ(in.GetAxis("NavX"), c.value);
    }
}

}  // namespace
}  // namespace cw
