/*
 * Places UIRects under a canvas and compares the resulting rectangles in y-down pixels, although
 * anchors, pivots and positions are given y-up. The anchors mark out an area of the parent, the
 * size is added to that area, and the pivot decides which point of the rect the position moves. No
 * test here runs a frame: rects and scale factors are computed from the current values when asked
 * for. The later tests cover how the canvas scale enters into this and what changes for a
 * world-space canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"

namespace cw {
namespace {

using UILayoutTest = test::UITest;

// Compares with a small tolerance, because scaled positions such as 10 * 0.84375 pass through
// several float steps.
void ExpectRect(const DrawRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UILayoutTest, AnchorsPivotsAndPositionsOnTheReferenceScreen) {
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        DrawRect expected;  // pixels, y down
    };
    // In the bottom-right case the anchor is (1280, 0) and the pivot lands at (1270, 10), so the
    // rect covers 1170 to 1270 across and 10 to 60 up. Its top edge is therefore 720 - 60 = 660
    // from the top. A positive y position moves a rect up, so the second case has a smaller y than
    // a centred one.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"centred, moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 100}, {590, 210, 100, 100}},
        {"pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {640, 260, 100, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 10, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 660, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {0, 680, 1280, 40}},
    };
    SceneObject* canvas = &MakeCanvas()->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = Create(c.what, canvas)->AddComponent<UIRect>();
        // Set takes the pivot last, while the table lists it before the position. The rects pile
        // up as siblings, which does no harm since each depends only on its parent.
        r->Set(c.aMin, c.aMax, c.pos, c.size, c.pivot);
        ExpectRect(r->screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(UILayoutTest, NestedRectsAndLocalScaleFollowTheParent) {
    SceneObject* canvas = &MakeCanvas()->gameObject();
    auto* panel = Create("Panel", canvas)->AddComponent<UIRect>();
    panel->Set({0, 1}, {0, 1}, {20, -20}, {400, 200}, {0, 1});  // top-left, 20 px in
    auto* strip = Create("Strip", &panel->gameObject())->AddComponent<UIRect>();
    strip->Set({0, 0}, {1, 0}, {0, 0}, {0, 40}, {0.5f, 0});  // the panel's bottom 40 px
    // The panel covers 20 to 220 down the screen, so its bottom 40 pixels start at 180.
    ExpectRect(panel->screenRect(), 20, 20, 400, 200);
    ExpectRect(strip->screenRect(), 20, 180, 400, 40);

    // Doubling the panel about its top-left pivot doubles its subtree.
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->screenRect(), 20, 20, 800, 400);
    // The strip began 160 below the panel's top, which doubles to 320, plus the panel's own 20.
    ExpectRect(strip->screenRect(), 20, 340, 800, 80);
}

TEST_F(UILayoutTest, ScaleFactorForWideAndTallScreens) {
    Canvas* c = MakeCanvas();
    struct Case {
        int w, h;
        float match, scale;
    };
    // Match 0 uses the width ratio, 1080 / 1280 = 0.84375, and match 1 the height ratio, 2340 /
    // 720 = 3.25. Between them the blend is geometric: halfway is the square root of their
    // product, about 1.656, not the average of 2.047.
    const Case cases[] = {
        {1280, 720, 0, 1},         {1920, 1080, 0, 1.5f},  {1920, 1080, 1, 1.5f},
        {1080, 2340, 0, 0.84375f}, {1080, 2340, 1, 3.25f}, {1080, 2340, 0.5f, std::sqrt(0.84375f * 3.25f)},
    };
    for (const Case& k : cases) {
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFactorFor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
    }
    // scaleFactor() reads the engine's current screen, whereas ScaleFactorFor takes the size as
    // arguments. In world space the screen has no say and the factor is 1.
    engine->SetScreenSize(1920, 1080);
    c->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.5f);
    c->renderMode = CanvasRenderMode::WorldSpace;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
}

TEST_F(UILayoutTest, CornerRectsScaleWithTheScreen) {
    SceneObject* canvas = &MakeCanvas()->gameObject();
    auto* centred = Create("Centred", canvas)->AddComponent<UIRect>();
    centred->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* corner = Create("Corner", canvas)->AddComponent<UIRect>();
    corner->Set({1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1, 1});  // top-right, 10 units in

    // RectFor lays out for a given size without resizing the engine's screen. At scale 1.5 the
    // centred rect is 300 x 150 and starts at 960 - 150 and 540 - 75.
    ExpectRect(centred->RectFor(1920, 1080), 810, 465, 300, 150);
    ExpectRect(corner->RectFor(1920, 1080), 1920 - 165, 15, 150, 150);
    // A tall phone matched on width: everything shrinks to 1080 / 1280.
    const float s = 1080.0f / 1280.0f;
    // The 110 is the inset of 10 plus the width of 100. The anchor stays at the real corner, and
    // only the offsets and sizes shrink.
    ExpectRect(corner->RectFor(1080, 2340), 1080 - 110 * s, 10 * s, 100 * s, 100 * s);
    ExpectRect(centred->RectFor(1080, 2340), 540 - 100 * s, 1170 - 50 * s, 200 * s, 100 * s);
}

TEST_F(UILayoutTest, WorldSpaceCanvasLaysOutAroundItsPivotInItsOwnUnits) {
    Canvas* c = MakeCanvas("Popup");
    c->renderMode = CanvasRenderMode::WorldSpace;
    auto* root = c->gameObject().AddComponent<UIRect>();
    root->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* label = Create("Label", &c->gameObject())->AddComponent<UIRect>();
    label->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    ExpectRect(label->screenRect(), -100, -50, 200, 100);
    // A rect with no canvas above it gets an all-zero rectangle instead of an error.
    auto* outside = Create("Loose")->AddComponent<UIRect>();
    ExpectRect(outside->screenRect(), 0, 0, 0, 0);
}

}  // namespace
}  // namespace cw
