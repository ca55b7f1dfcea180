/*
 * Builds small canvas trees, has AppendCanvasDraws turn the scene into draw commands and checks
 * those commands, so no renderer is needed. Screen canvases share one list, in sorting order, with
 * sizes scaled from the 1280 x 720 reference and y turned from up to down; a world-space canvas
 * gets a list of its own together with its model matrix. The commands are looked up by index, so
 * the order in which a test builds its objects matters. Drawing appends, so a test that draws
 * again empties both lists first.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/UIDraw.h"

namespace cw {
namespace {

// What the canvases append to: the screen list and the world-placed lists.
struct CanvasDraws {
    UIDrawList ui;
    std::vector<WorldUIDraw> worldUI;
    void ClearDraws() {
        ui.Clear();
        worldUI.clear();
    }
};

using UIDrawTest = test::UITest;

TEST_F(UIDrawTest, ScreenCanvasesBecomeRectsAndTextsInSortingOrder) {
    // Made first but sorted last: creation order and sorting order disagree, so the badge's place
    // at the end shows that sorting decides.
    Canvas* top = MakeCanvas("Top", 1);
    UIRect* badge = MakeRect("Badge", &top->gameObject(), {100, 100}, {50, 50});
    badge->gameObject().AddComponent<UIImage>()->color = {0, 0, 1, 1};

    Canvas* hud = MakeCanvas("HUD", 0);
    UIRect* panel = MakeRect("Panel", &hud->gameObject(), {640, 360}, {400, 200});
    auto* img = panel->gameObject().AddComponent<UIImage>();
    img->color = {1, 0, 0, 1};
    img->cornerRadius = 8;
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* label = Create("Label", &panel->gameObject())->AddComponent<UIRect>();
    // Anchors at both corners and no offsets stretch the label over its whole parent, which is why
    // the text's rect is 600 wide like the panel's.
    label->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text* t = label->gameObject().AddComponent<Text>();
    t->text = "Wave 1";
    t->fontSize = 30;
    t->alignment = TextAnchor::UpperRight;
    t->bold = true;
    MakeRect("Hidden", &hud->gameObject(), {10, 10}, {5, 5})->gameObject().AddComponent<UIImage>();
    // Switched off, it must add no command, or the count of 3 would be 4.
    hud->transform().Find("Hidden")->gameObject().SetActive(false);

    CanvasDraws frame;
    AppendCanvasDraws(scene(), 1920, 1080, frame.ui, frame.worldUI);  // scale 1.5
    ASSERT_EQ(frame.ui.commands.size(), 3u);
    const UIDrawCommand& rect = frame.ui.commands[0];
    EXPECT_EQ(rect.kind, UIDrawCommand::Kind::Rect);
    // The left edge is (640 - 200) x 1.5 = 660. The top edge is 360 + 100 = 460 above the bottom,
    // so 720 - 460 = 260 from the top, times 1.5 = 390.
    EXPECT_FLOAT_EQ(rect.rect.x, 660);
    EXPECT_FLOAT_EQ(rect.rect.y, 390);
    EXPECT_FLOAT_EQ(rect.rect.width, 600);
    EXPECT_FLOAT_EQ(rect.cornerRadius, 12);
    EXPECT_EQ(rect.color, Color(1, 0, 0, 0.5f));
    const UIDrawCommand& text = frame.ui.commands[1];
    EXPECT_EQ(text.kind, UIDrawCommand::Kind::Text);
    EXPECT_EQ(text.text, "Wave 1");
    EXPECT_FLOAT_EQ(text.fontSize, 45);
    EXPECT_EQ(text.hAlign, TextHAlign::Right);
    EXPECT_EQ(text.vAlign, TextVAlign::Top);
    EXPECT_TRUE(text.bold);
    EXPECT_FLOAT_EQ(text.rect.width, 600);
    // The group sits on the panel, yet its 0.5 reaches the label below it.
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_EQ(frame.ui.commands[2].color, Color(0, 0, 1, 1)) << "the higher sorting order comes last, on top";
    EXPECT_TRUE(frame.worldUI.empty());
}

TEST_F(UIDrawTest, ButtonTintsMultiplyTheirGraphic) {
    Button* b = MakeButton("B", &MakeCanvas()->gameObject(), {300, 300});
    b->GetComponent<UIImage>()->color = {1, 1, 1, 1};
    b->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    // No frame runs before the draw, so the tint has to follow the flag as it stands when the
    // commands are made.
    b->interactable = false;
    CanvasDraws frame;
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    ASSERT_EQ(frame.ui.commands.size(), 1u);
    EXPECT_EQ(frame.ui.commands[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b->GetComponent<UIImage>()->color, Color(1, 1, 1, 1)) << "the graphic's own colour is untouched";

    b->interactable = true;
    Input::Of(*engine).SetPointer(Screen({300, 300}), false);  // hover
    Frame();
    frame.ClearDraws();
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    // The graphic is white, so the product is the highlight colour itself.
    EXPECT_EQ(frame.ui.commands[0].color, b->highlightedColor);
}

// A gradient image hands both its colours on, each under the group's alpha; one that starts out
// clear is still drawn, and a plain image has no gradient.
TEST_F(UIDrawTest, GradientImagesCarryBothColoursUnderTheGroupAlpha) {
    Canvas* hud = MakeCanvas("HUD", 0);
    UIRect* edge = MakeRect("Edge", &hud->gameObject(), {640, 360}, {400, 200});
    auto* img = edge->gameObject().AddComponent<UIImage>();
    img->color = {1, 0, 0, 0};
    img->gradient = RectGradient::Vertical;
    img->gradientColor = {1, 0, 0, 0.8f};
    edge->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeRect("Plain", &hud->gameObject(), {100, 100}, {50, 50})->gameObject().AddComponent<UIImage>();

    CanvasDraws frame;
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    ASSERT_EQ(frame.ui.commands.size(), 2u);
    const UIDrawCommand& blend = frame.ui.commands[0];
    EXPECT_EQ(blend.gradient, RectGradient::Vertical);
    EXPECT_EQ(blend.color, Color(1, 0, 0, 0));
    // 0.8 x 0.5 = 0.4 at the far end, while the near end stays at 0 x 0.5 = 0; deciding from the
    // first colour alone would drop the image.
    EXPECT_EQ(blend.gradientColor, Color(1, 0, 0, 0.4f));
    EXPECT_EQ(frame.ui.commands[1].gradient, RectGradient::None);

    img->gradientColor.a = 0;  // clear at both ends: nothing to draw
    frame.ClearDraws();
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    EXPECT_EQ(frame.ui.commands.size(), 1u);
}

// Only the panel on top covers the screen behind it in its backdrop, and only with one that shows.
TEST_F(UIDrawTest, ThePanelOnTopDrawsItsBackdropOverTheWholeScreenBehindIt) {
    Canvas* hud = MakeCanvas("HUD", 0);
    auto panel = [&](const char* name, Color backdrop) {
        UIRect* r = MakeRect(name, &hud->gameObject(), {640, 360}, {400, 200});
        r->gameObject().AddComponent<UIImage>();
        r->gameObject().AddComponent<NavigationScope>()->backdrop = backdrop;
        return r;
    };
    MakeRect("Behind", &hud->gameObject(), {100, 100}, {50, 50})->gameObject().AddComponent<UIImage>();
    // Options has a visible backdrop too, but Controls is made after it and lies on top, so one
    // backdrop is drawn, at index 2 and thus over Options.
    UIRect* options = panel("Options", {0, 0, 0, 0.5f});
    UIRect* controls = panel("Controls", {0, 0, 0.1f, 0.6f});

    CanvasDraws frame;
    AppendCanvasDraws(scene(), 1920, 1080, frame.ui, frame.worldUI);
    ASSERT_EQ(frame.ui.commands.size(), 4u) << "behind, options, the backdrop of controls, controls";
    const UIDrawCommand& backdrop = frame.ui.commands[2];
    EXPECT_EQ(backdrop.color, Color(0, 0, 0.1f, 0.6f));
    EXPECT_FLOAT_EQ(backdrop.rect.x, 0);
    EXPECT_FLOAT_EQ(backdrop.rect.y, 0);
    EXPECT_FLOAT_EQ(backdrop.rect.width, 1920);
    EXPECT_FLOAT_EQ(backdrop.rect.height, 1080);

    controls->gameObject().SetActive(false);
    frame.ClearDraws();
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    ASSERT_EQ(frame.ui.commands.size(), 3u);
    EXPECT_EQ(frame.ui.commands[1].color, Color(0, 0, 0, 0.5f)) << "options is on top now";

    // With no visible backdrop the image behind and Options itself are left, 2 commands.
    options->GetComponent<NavigationScope>()->backdrop.a = 0;
    frame.ClearDraws();
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    EXPECT_EQ(frame.ui.commands.size(), 2u);
}

TEST_F(UIDrawTest, WorldCanvasesGoToWorldUIWithTheirTransform) {
    Canvas* c = MakeCanvas("Popup");
    c->renderMode = CanvasRenderMode::WorldSpace;
    c->faceCamera = true;
    c->gameObject().AddComponent<UIRect>()->sizeDelta = {200, 100};
    c->transform().SetLocalPosition({1, 2, 3});
    c->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* label = Create("Label", &c->gameObject())->AddComponent<UIRect>();
    label->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->gameObject().AddComponent<Text>()->text = "120";

    CanvasDraws frame;
    AppendCanvasDraws(scene(), 1280, 720, frame.ui, frame.worldUI);
    EXPECT_TRUE(frame.ui.commands.empty());
    ASSERT_EQ(frame.worldUI.size(), 1u);
    const WorldUIDraw& w = frame.worldUI[0];
    EXPECT_TRUE(w.faceCamera);
    // glm matrices are indexed by column first: column 3 holds the position, so [3][1] is y, and
    // [0][0] is the x scale.
    EXPECT_FLOAT_EQ(w.model[3][1], 2);
    EXPECT_FLOAT_EQ(w.model[0][0], 0.01f);
    ASSERT_EQ(w.list.commands.size(), 1u);
    EXPECT_EQ(w.list.commands[0].text, "120");
    // A world canvas has its origin in its middle, so a 200 x 100 canvas begins at (-100, -50);
    // the 0.01 scale is left to the model.
    EXPECT_FLOAT_EQ(w.list.commands[0].rect.x, -100);
    EXPECT_FLOAT_EQ(w.list.commands[0].rect.y, -50);
    EXPECT_FLOAT_EQ(w.list.commands[0].fontSize, 24);
}

}  // namespace
}  // namespace cw
