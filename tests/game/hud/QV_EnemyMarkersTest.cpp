// Markers for the zombies the camera does not see, at the screen edge toward them and inside the
// screen, on a wide and on an upright phone screen; none for the ones on screen or dead.
#include <gtest/gtest.h>

#include "game/enemies/EnemiesFixture.h"
#include "game/hud/QV_EnemyMarkers.h"
#include "platform/core/Frustum.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "support/LayoutCheck.h"

namespace cw {
namespace {

struct EdgeCase {
    const char* name;
    Vec3 at;  // camera at the origin looking along +z, 60 degrees high, 16:9
    bool marked;
    Vec2 edge;     // expected direction, when marked
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class QV_EnemyMarkersEdgeTest : public test::EngineTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(QV_EnemyMarkersEdgeTest, PointsFromTheCentreToTheEdgeTowardTheZombie) {
    auto* cam = Create("Camera")->AddComponent<Camera>();
    cam->fieldOfView = 60;
    Vec2 edge(9);
    EXPECT_EQ(QV_EnemyMarkers::View(*cam, 16.0f / 9).EdgeDirection(GetParam().at, edge), GetParam().marked);
    if (!GetParam().marked) return;
    EXPECT_NEAR(edge.x, GetParam().edge.x, 1e-3f);
    EXPECT_NEAR(edge.y, GetParam().edge.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, QV_EnemyMarkersEdgeTest,
                         ::testing::Values(EdgeCase{"Ahead", Vec3(0, 0, 30), false, {}},
                                           EdgeCase{"AheadNearTheRightEdge", Vec3(25, 0, 30), false, {}},
                                           EdgeCase{"FarRight", Vec3(60, 0, 30), true, {1, 0}},
                                           EdgeCase{"FarLeftAndUp", Vec3(-60, 30, 30), true, {-1, 0.8889f}},
                                           EdgeCase{"BehindToTheLeft", Vec3(-10, 0, -30), true, {-1, 0}},
                                           EdgeCase{"StraightBehind", Vec3(0, 0, -30), true, {0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class QV_EnemyMarkersTest : public test::EnemiesTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // A car ahead of a camera at the origin looking along +z, and the markers' layer on a HUD.
    QV_EnemyMarkers* SetUpMarkers(int width, int height) {
        engine->SetScreenSize(width, height);
        SpawnCar(Vec3(0, 0, 20));
        SceneObject* camObj = Create("Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<Camera>()->fieldOfView = 60;
        SceneObject* hud = Create("HUD");
        auto* canvas = hud->AddComponent<Canvas>();
        canvas->referenceResolution = Vec2(1280, 720);
        canvas->matchWidthOrHeight = 0.5f;
        SceneObject* layer = Create("Markers", hud);
        layer->AddComponent<UIRect>()->Set(Vec2(0), Vec2(1), Vec2(0), Vec2(0));
        SceneObject* pattern = Create("Marker", layer);
        auto* patternRect = pattern->AddComponent<UIRect>();
        patternRect->sizeDelta = Vec2(52);
        Create("Distance", pattern)->AddComponent<Text>();
        auto* markers = layer->AddComponent<QV_EnemyMarkers>();
        markers->marker = patternRect;
        markers->margin = 34;
        return markers;
    }
    // A frame as a window draws it: the markers are placed just before.
    void DrawnFrame() {
        Frame();
        engine->BeforeDraw({});
    }
    // A HUD panel beside the markers' layer that they keep clear of.
    UIRect* Panel(QV_EnemyMarkers* markers, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size, Vec2 pivot) {
        auto* rect = Create("Panel", &markers->transform().parent()->gameObject())->AddComponent<UIRect>();
        rect->Set(anchorMin, anchorMax, position, size, pivot);
        markers->keepClearOf.emplace_back(rect);
        return rect;
    }
    // Each marker clear of `panel` and of the others; their rects.
    static std::vector<DrawRect> ExpectClear(const QV_EnemyMarkers& markers, const DrawRect& panel) {
        std::vector<DrawRect> rects;
        for (const Ref<UIRect>& m : markers.markers()) {
            const DrawRect r = m->screenRect();
            EXPECT_FALSE(test::Overlap(r, panel)) << "a marker at " << test::Describe(r) << " covers the panel";
            for (const DrawRect& o : rects) EXPECT_FALSE(test::Overlap(r, o)) << "two markers cover one another";
            rects.push_back(r);
        }
        return rects;
    }
};

TEST_P(QV_EnemyMarkersTest, OneMarkerPerOffScreenZombieInsideTheScreen) {
    QV_EnemyMarkers* markers = SetUpMarkers(GetParam().width, GetParam().height);
    MakeEnemy(Vec3(0, 0, 40));          // on screen
    MakeEnemy(Vec3(200, 0, 20));        // far right
    MakeEnemy(Vec3(201, 0, 20.5f));     // just beside it: its marker must not cover the other
    MakeEnemy(Vec3(-5, 0, -30));        // behind
    MakeEnemy(Vec3(-200, 0, 60))->died = true;
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 3u);
    const Vec2 screen(GetParam().width, GetParam().height);
    std::vector<DrawRect> rects;
    for (const Ref<UIRect>& m : markers->markers()) {
        const DrawRect r = m->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, screen.x + 0.5f);
        EXPECT_LE(r.y + r.height, screen.y + 0.5f);
        for (const DrawRect& o : rects)
            EXPECT_TRUE(r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height)
                << "two markers cover one another";
        rects.push_back(r);
    }
    // Nearest first: the zombie behind (50 m from the car), then the ones to the right (200 m).
    EXPECT_EQ(markers->markers()[0]->GetComponentInChildren<Text>()->text, "50m");
    EXPECT_GT(markers->markers()[1]->anchoredPosition.x, 0);
    EXPECT_EQ(markers->markers()[1]->GetComponentInChildren<Text>()->text, "200m");

    MakeEnemy(Vec3(0, 0, 50));
    DrawnFrame();
    EXPECT_EQ(markers->shown(), 3u) << "zombies on screen get no marker";
}

// Zombies in about one direction share a marker that counts them, led by the nearest; the cap on
// markers counts groups, and a zombie in no shown group is left out rather than piled on one.
TEST_P(QV_EnemyMarkersTest, ZombiesInOneDirectionShareAMarkerThatCountsThem) {
    QV_EnemyMarkers* markers = SetUpMarkers(GetParam().width, GetParam().height);
    markers->groupWithin = 80;
    markers->maxMarkers = 2;
    MakeEnemy(Vec3(201, 0, 20.5f));
    MakeEnemy(Vec3(200, 0, 20));      // the nearest of the three to the right
    MakeEnemy(Vec3(230, 3, 20));
    MakeEnemy(Vec3(-5, 0, -30));      // behind, so at the left edge: a marker of its own
    MakeEnemy(Vec3(-300, 300, 20));   // up to the left and farthest: no marker left for it
    MakeEnemy(Vec3(0, 0, 40));        // on screen
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 2u);
    EXPECT_EQ(markers->markers()[0]->GetComponentInChildren<Text>()->text, "50m");
    EXPECT_EQ(markers->markers()[1]->GetComponentInChildren<Text>()->text, "200m \u00D73");
    EXPECT_GT(markers->markers()[1]->anchoredPosition.x, 0);

    // Not grouped, each gets a marker of its own again.
    markers->groupWithin = 0;
    markers->maxMarkers = 8;
    DrawnFrame();
    EXPECT_EQ(markers->shown(), 5u);
    for (const Ref<UIRect>& m : markers->markers())
        EXPECT_EQ(m->GetComponentInChildren<Text>()->text.find("\u00D7"), std::string::npos);
}

// Zombies off toward a corner: markers that step along the edge past the corner's end stack the
// other way instead of piling up there.
TEST_P(QV_EnemyMarkersTest, MarkersTowardACornerDoNotPileUp) {
    QV_EnemyMarkers* markers = SetUpMarkers(GetParam().width, GetParam().height);
    for (int k = 0; k < 5; ++k) MakeEnemy(Vec3(200 + 4.0f * k, -200 - 3.0f * k, 20));
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 5u);
    std::vector<DrawRect> rects;
    for (const Ref<UIRect>& m : markers->markers()) {
        const DrawRect r = m->screenRect();
        for (const DrawRect& o : rects)
            EXPECT_FALSE(test::Overlap(r, o)) << "markers at " << test::Describe(r) << " and " << test::Describe(o)
                                              << " cover one another";
        rects.push_back(r);
    }
}

// A HUD panel in the top right corner: the markers of zombies up and to the right step past it.
TEST_F(QV_EnemyMarkersTest, MarkersKeepClearOfTheHudPanels) {
    QV_EnemyMarkers* markers = SetUpMarkers(1280, 720);
    UIRect* panel = Panel(markers, Vec2(1), Vec2(1), Vec2(-24, -24), Vec2(280, 220), Vec2(0.5f));
    for (const Vec3& at : {Vec3(200, 150, 20), Vec3(200, 60, 20), Vec3(205, 100, 20), Vec3(210, 130, 20)}) MakeEnemy(at);
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 4u);
    const DrawRect b = panel->screenRect();
    for (const DrawRect& r : ExpectClear(*markers, b)) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
    }
    // Hidden, it is no longer in the way.
    panel->gameObject().SetActive(false);
    DrawnFrame();
    bool onPanel = false;
    for (const Ref<UIRect>& m : markers->markers()) onPanel = onPanel || test::Overlap(m->screenRect(), b);
    EXPECT_TRUE(onPanel);
}

// A panel down the whole right edge: the markers of zombies to the right form a row beside it
// instead of covering it.
TEST_P(QV_EnemyMarkersTest, AFullEdgeSendsMarkersToARowFurtherIn) {
    QV_EnemyMarkers* markers = SetUpMarkers(GetParam().width, GetParam().height);
    const UIRect* panel = Panel(markers, Vec2(1, 0), Vec2(1, 1), Vec2(0), Vec2(120, 0), Vec2(1, 0.5f));
    for (const Vec3& at : {Vec3(200, 0, 20), Vec3(200, 10, 20), Vec3(205, -10, 20), Vec3(210, 20, 20)}) MakeEnemy(at);
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 4u);
    const DrawRect b = panel->screenRect();
    for (const DrawRect& r : ExpectClear(*markers, b))
        EXPECT_GT(r.x + r.width, b.x - r.width) << "a marker at " << test::Describe(r) << " is not beside the panel";
}

// Designer values that leave rows no room (a negative spacing as large as the marker) keep the
// markers on their edge, however full it is, instead of looking for rows without end.
TEST_F(QV_EnemyMarkersTest, RowsOfNoSizeKeepToTheEdge) {
    QV_EnemyMarkers* markers = SetUpMarkers(1280, 720);
    markers->spacing = -52;
    Panel(markers, Vec2(1, 0), Vec2(1, 1), Vec2(0), Vec2(120, 0), Vec2(1, 0.5f));
    for (const Vec3& at : {Vec3(200, 0, 20), Vec3(200, 1, 20)}) MakeEnemy(at);
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 2u);
    for (const Ref<UIRect>& m : markers->markers()) EXPECT_NEAR(m->anchoredPosition.x, 640 - 34, 0.5f);
}

// Two markers on the top edge with room for one more between them: a third that would cover the
// first takes that room, the clear place nearest its own direction, not one past the second.
TEST_F(QV_EnemyMarkersTest, AMarkerTakesTheNearestRoomBetweenOthers) {
    QV_EnemyMarkers* markers = SetUpMarkers(1280, 720);
    // Straight above the camera a zombie at (x, y) puts its marker at about 341 x / y layout units
    // right of the centre: here 0, 120 and 20, nearest first.
    for (const Vec3& at : {Vec3(0, 100, 20), Vec3(35.2f, 100, 20), Vec3(11.73f, 200, 20)}) MakeEnemy(at);
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 3u);
    const auto& m = markers->markers();
    const DrawRect first = m[0]->screenRect(), second = m[1]->screenRect(), third = m[2]->screenRect();
    EXPECT_FALSE(test::Overlap(third, first)) << test::Describe(third) << " covers " << test::Describe(first);
    EXPECT_FALSE(test::Overlap(third, second)) << test::Describe(third) << " covers " << test::Describe(second);
    EXPECT_GT(third.x, first.x) << "it moves away from the centre line, where the room is";
    EXPECT_LT(third.x, second.x) << "it passes the room between the two";
}

INSTANTIATE_TEST_SUITE_P(Screens, QV_EnemyMarkersTest,
                         ::testing::Values(ScreenCase{"Landscape1280x720", 1280, 720},
                                           ScreenCase{"Portrait720x1560", 720, 1560}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QV_EnemyMarkersTest, KeepClearOfTheTouchControlsOnAnUprightScreen) {
    constexpr int kWidth = 720, kHeight = 1560;
    QV_EnemyMarkers* markers = SetUpMarkers(kWidth, kHeight);
    // Behind the camera, left to right: markers along the bottom edge, over the steering buttons
    // and the pedals if nothing kept them off.
    for (float x : {-30.0f, -10.0f, 0.0f, 10.0f, 30.0f}) MakeEnemy(Vec3(x, 0, -30));
    DrawnFrame();
    ASSERT_EQ(markers->shown(), 5u);
    using Control = TouchControls::Control;
    for (const Ref<UIRect>& m : markers->markers()) {
        const DrawRect r = m->screenRect();
        EXPECT_GE(r.y, 0);
        for (Control c : {Control::SteerLeft, Control::SteerRight, Control::Gas, Control::Brake, Control::Reverse}) {
            const DrawRect b = TouchControls::RectOf(c, kWidth, kHeight);
            EXPECT_TRUE(r.x >= b.x + b.width || b.x >= r.x + r.width || r.y >= b.y + b.height || b.y >= r.y + r.height)
                << "a marker at (" << r.x << ", " << r.y << ") covers touch control " << int(c);
        }
    }
}

}  // namespace
}  // namespace cw
