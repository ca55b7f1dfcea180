// A content scene drawn offscreen through the render system: sky above, ground below, the red
// box in the middle, and its shadow on the ground. Skipped when the machine has no offscreen GL.
#include <gtest/gtest.h>

#include "RenderFixture.h"  // pixel printing
#include "platform/input/TouchControls.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "support/OffscreenFixture.h"

namespace cw {
namespace {

// Draws a small content scene offscreen and judges the picture by the colours of its pixels. SetUp
// writes the scene and mesh files, starts the engine on them, loads the level and runs one frame,
// after which Capture draws the current state into an image. Checks sample single points or count
// matching pixels in a region, with wide margins instead of a stored picture, so small differences
// between rasterisers do not matter. Row 0 is the top of the image.
class SceneImageTest : public test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this test the rest
        // would run on a machine that cannot draw.
        if (IsSkipped()) return;
        // Hidden is a 40 by 40 yellow wall across the view, so it could hardly be missed if
        // inactive objects were drawn.
        files.Write("scenes/Level.json", R"({"objects": [
            {"name": "Env", "components": [{"type": "RenderSettings", "skyZenith": [0.2, 0.4, 0.9],
                "skyHorizon": [0.5, 0.7, 0.95], "fog": false, "sunGlow": 0}]},
            {"name": "Sun", "rotation": [55, -30, 0], "components": [{"type": "Light", "lightType": "Directional"}]},
            {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [15, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 55}]},
            {"name": "Ground", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.3, 0.6, 0.25]}]},
            {"name": "Car", "position": [0, 0.75, 0], "scale": [1.8, 1.5, 3],
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.9, 0.1, 0.1]}]},
            {"name": "Sign", "position": [-4.5, 0, 2], "components": [{"type": "MeshRenderer",
                "mesh": {"asset": "mesh/sign"}, "color": [0.1, 0.2, 1]}]},
            {"name": "Hidden", "active": false, "position": [0, 6, 0], "scale": [40, 40, 1],
             "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 0]}]}
        ]})");
        // Two triangles wound one way and the same two wound the other way, so the flat sign shows
        // from both sides.
        files.Write("meshes/sign.json", R"({"positions": [[-1, 0, 0], [1, 0, 0], [1, 2, 0], [-1, 2, 0]],
                                            "indices": [0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3]})");
        StartEngine(files.path());
        engine->SetScreenSize(200, 150);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Level")) << SceneManager::Of(*engine).lastError();
        Frame();
    }

    Image Capture() {
        Image img;
        const auto err = system_->Capture(*engine, img);
        // The error is read only when the check fails, which is when it holds a value.
        EXPECT_EQ(err, std::nullopt) << *err;
        return img;
    }

    test::TempContent files;
};

// Ratios keep shaded sides of the box in: (200, 90, 80) passes since 200 exceeds 180 and 160, but
// (130, 70, 20) fails against 140.
bool Reddish(Rgba8 p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
bool Greenish(Rgba8 p) { return p.g > p.r + 15 && p.g > p.b + 15; }
bool Skyish(Rgba8 p) { return p.b > p.r + 40 && p.b > 150; }

TEST_F(SceneImageTest, SkyGroundAndBoxAreWhereTheCameraSeesThem) {
    const Image img = Capture();
    ASSERT_EQ(img.width(), 200);
    ASSERT_EQ(img.height(), 150);
    EXPECT_TRUE(Skyish(img.At(100, 5))) << img.At(100, 5);
    EXPECT_TRUE(Skyish(img.At(10, 10))) << img.At(10, 10);
    EXPECT_TRUE(Greenish(img.At(100, 145))) << img.At(100, 145);
    EXPECT_TRUE(Greenish(img.At(10, 140))) << img.At(10, 140);
    // The box stands a little below the middle of the picture.
    int red = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 70; x < 130; ++x) red += Reddish(img.At(x, y));
    // The window holds 60 x 60 = 3600 pixels, so the box must fill more than a sixth of it.
    EXPECT_GT(red, 600);
    // The content mesh (a blue sign) stands left of the box.
    int blue = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 70; ++x) {
            const Rgba8 p = img.At(x, y);
            blue += p.b > 150 && p.b > p.r + 60 && p.b > p.g + 40;
        }
    EXPECT_GT(blue, 200);
    // The inactive yellow wall is nowhere.
    int yellow = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 p = img.At(x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 80;
        }
    // The whole picture is searched, and a single yellow pixel fails.
    EXPECT_EQ(yellow, 0);
}

TEST_F(SceneImageTest, TheSunShadesTheGroundAndEveryQualityLevelGivesTheFullPicture) {
    // Ground pixels near the box's foot on the side away from the sun are darker than open ground.
    const Image img = Capture();
    // Starting at 255 makes the test fail, not pass, if no ground pixel is found below.
    int darkest = 255, open = img.At(10, 140).g;
    for (int y = 95; y < 130; ++y)
        for (int x = 40; x < 160; ++x)
            if (Greenish(img.At(x, y)) || (img.At(x, y).g > img.At(x, y).r && !Reddish(img.At(x, y))))
                darkest = std::min<int>(darkest, img.At(x, y).g);
    EXPECT_LT(darkest, open - 25) << "no shadow: darkest ground green " << darkest << ", open ground " << open;

    for (int level = 0; level < 3; ++level) {
        engine->SetQualityLevel(level);
        const Image q = Capture();
        // The captured size must follow the screen and not the level's render scale.
        EXPECT_EQ(q.width(), 200);
        EXPECT_EQ(q.height(), 150);
        EXPECT_TRUE(Greenish(q.At(100, 145))) << "level " << level << ": " << q.At(100, 145);
    }
}

TEST_F(SceneImageTest, TouchControlsAreDrawnOverTheScene) {
    TouchControls touch;
    touch.forced = true;
    // The overlay holds a reference to the local touch object, so it is cleared right after the
    // capture, before touch goes out of scope.
    system_->overlay = [&touch](RenderFrame& f) { touch.AppendDraws(f.ui, f.camera.width, f.camera.height); };
    const Image img = Capture();
    system_->overlay = nullptr;
    if (const char* out = std::getenv("CRASHWAVE_RENDER_DEMO")) (void)img.WritePng(out);
    // The gas pedal's border is light green over the darker ground; its panel darkens the ground.
    const DrawRect gas = TouchControls::RectOf(TouchControls::Control::Gas, 200, 150);
    const Rgba8 inside = img.At(int(gas.x + gas.width / 2), int(gas.y + gas.height * 0.8f));
    const Rgba8 ground = img.At(100, 145);
    EXPECT_LT(inside.g, ground.g) << inside << " vs " << ground;
    int light = 0;
    // Walks down the column one pixel inside the left edge, where the border runs. More than half
    // of the rows must be light, which leaves room for corners and blending.
    for (int y = int(gas.y); y < int(gas.y + gas.height); ++y) light += img.At(int(gas.x + 1), y).g > 180;
    EXPECT_GT(light, int(gas.height / 2));
}

}  // namespace
}  // namespace cw
