// Offscreen image checks of the renderer, tolerant of small rasterisation differences.
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace cw {
namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name, while the frame,
// drawing and comparison helpers are inherited.
class GLRendererTest : public testing::RenderFixture {};

constexpr Color kRed{0.9f, 0.1f, 0.1f};

TEST_F(GLRendererTest, RedBoxAtTheCentreSkyAtTheCorners) {
    RenderFrame f = BaseFrame();
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({0, 1, 0}), kRed));
    // The camera looks along +z with +x on the right of the image.
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({2.2f, 1, 0}, Vec3(0.6f)), {0.1f, 0.8f, 0.1f}));
    const Image img = Render(f);
    ASSERT_EQ(img.width(), 160);
    ASSERT_EQ(img.height(), 120);

    const Rgba8 centre = img.At(80, 60);
    // Lighting changes the brightness, so the test asks for red to dominate the other channels
    // instead of for an exact colour.
    EXPECT_GT(centre.r, 110) << centre;
    EXPECT_GT(centre.r, 2 * centre.g) << centre;
    EXPECT_GT(centre.r, 2 * centre.b) << centre;
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 119}, {159, 119}}) {
        EXPECT_TRUE(Near(img.At(x, y), kSky, 3)) << x << "," << y << ": " << img.At(x, y);
        EXPECT_EQ(img.At(x, y).a, 255);
    }
    const Rgba8 right = img.At(136, 60);
    EXPECT_GT(right.g, 2 * right.r) << "the green box belongs right of centre: " << right;
    // Column 24 mirrors column 136 about the centre, 80 - 56 against 80 + 56. If the image were
    // flipped left to right, the green box would show up here.
    EXPECT_TRUE(Near(img.At(24, 60), kSky, 3)) << img.At(24, 60);
}

TEST_F(GLRendererTest, TextPixelsStayInsideTheirRect) {
    RenderFrame f = BlackFrame(320, 160);
    const DrawRect rect{40, 40, 240, 60};
    f.ui.AddText("Crashwave 42", rect, 28, {1, 1, 1, 1}, TextHAlign::Center, TextVAlign::Middle, true);
    const Image img = Render(f);
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // White text on black makes the red channel enough. Values under 40 count as
            // background, which leaves out the faintest antialiased edges.
            if (img.At(x, y).r < 40) continue;
            // One pixel of slack on each side allows for the soft edge of a glyph.
            const bool in = x >= rect.x - 1 && x < rect.x + rect.width + 1 && y >= rect.y - 1 &&
                            y < rect.y + rect.height + 1;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 400) << "the label is drawn";
    EXPECT_EQ(outside, 0);
}

TEST_F(GLRendererTest, RoundedRectCoversItsCentreButNotItsCorners) {
    RenderFrame f = BlackFrame(280, 160);
    const Color green{0.2f, 0.8f, 0.3f}, edge{1.0f, 0.9f, 0.1f};
    // The rect covers x from 40 to 240 and y from 30 to 130. With a border 4 wide, column 41 lies
    // in the border and column 60 well inside it.
    UIDrawCommand& r = f.ui.AddRect({40, 30, 200, 100}, green, 30);
    r.borderWidth = 4;
    r.borderColor = edge;
    const Image img = Render(f);
    EXPECT_TRUE(Near(img.At(140, 80), green, 2)) << img.At(140, 80);
    EXPECT_TRUE(Near(img.At(60, 80), green, 2)) << "inside the border: " << img.At(60, 80);
    EXPECT_TRUE(Near(img.At(41, 80), edge, 10)) << "the border: " << img.At(41, 80);
    // The corner's arc is centred at (70, 60) with radius 30. Pixel (42, 32) is about 39 away from
    // that centre, so it lies within the rect's bounds but outside the rounded shape.
    EXPECT_TRUE(Near(img.At(42, 32), {0, 0, 0}, 2)) << "cut off by the radius: " << img.At(42, 32);
    EXPECT_TRUE(Near(img.At(20, 80), {0, 0, 0}, 2)) << img.At(20, 80);
}

// A blend meets its two colours at the rect's edges and runs evenly between them, whatever
// lies under it: across (black to white) and down (opaque red to clear, over blue).
TEST_F(GLRendererTest, GradientRectsBlendFromEdgeToEdge) {
    RenderFrame f = BlackFrame(220, 120);
    UIDrawCommand& across = f.ui.AddRect({10, 10, 200, 40}, {0, 0, 0, 1});
    across.gradient = RectGradient::Horizontal;
    across.gradientColor = {1, 1, 1, 1};
    // Added before the fading rect so that it lies under it and shows through as the red clears.
    f.ui.AddRect({10, 60, 200, 50}, {0, 0, 1, 1});
    UIDrawCommand& down = f.ui.AddRect({10, 60, 200, 50}, {1, 0, 0, 1});
    down.gradient = RectGradient::Vertical;
    // Only alpha differs from the start colour, so the red fades out without turning into another
    // hue.
    down.gradientColor = {1, 0, 0, 0};
    const Image img = Render(f);
    // Sampled at pixel centres: column 110 is 100.5 / 200 of the way across, which gives about
    // 128. Columns 10 and 209 are the first and last inside the rect, half a pixel from its edges.
    const int left = img.At(10, 30).r, middle = img.At(110, 30).r, right = img.At(209, 30).r;
    EXPECT_LT(left, 6);
    EXPECT_NEAR(middle, 128, 6);
    EXPECT_GT(right, 249);
    EXPECT_EQ(img.At(60, 30).r, img.At(60, 45).r) << "the same all the way down";
    EXPECT_LT(img.At(60, 30).r, middle);
    EXPECT_TRUE(Near(img.At(110, 60), {1, 0, 0}, 6)) << "red along the top: " << img.At(110, 60);
    // Row 85 is 25.5 / 50 of the way down, so alpha is about 0.49 and red and blue come out nearly
    // equal.
    const Rgba8 half = img.At(110, 85);
    EXPECT_NEAR(half.r, half.b, 12) << "half red over blue halfway down: " << half;
    EXPECT_TRUE(Near(img.At(110, 109), {0, 0, 1}, 6)) << "blue along the bottom: " << img.At(110, 109);
}

TEST_F(GLRendererTest, ClipRectCutsUIAndLaterCommandsCoverEarlierOnes) {
    RenderFrame f = BlackFrame(200, 100);
    UIDrawCommand& clipped = f.ui.AddRect({0, 0, 200, 100}, {0, 0, 1, 1});
    // The clip belongs to this one command. The rect is 200 wide but is cut at x = 100, so column
    // 80 is blue and column 150 stays black.
    clipped.clip = true;
    clipped.clipRect = {0, 0, 100, 100};
    f.ui.AddRect({20, 20, 40, 40}, {1, 0, 0, 1});
    const Image img = Render(f);
    EXPECT_TRUE(Near(img.At(80, 50), {0, 0, 1}, 2)) << img.At(80, 50);
    EXPECT_TRUE(Near(img.At(150, 50), {0, 0, 0}, 2)) << "outside the clip: " << img.At(150, 50);
    EXPECT_TRUE(Near(img.At(40, 40), {1, 0, 0}, 2)) << "drawn later, on top: " << img.At(40, 40);
}

TEST_F(GLRendererTest, HundredBoxesOfOneMeshAreOneBatch) {
    RenderFrame f = BaseFrame();
    f.camera.position = {0, 12, -16};
    f.camera.rotation = math::LookRotation(Vec3(0, -12, 16));
    // Lays out a 10 by 10 grid, 1.5 apart: the remainder picks x and the integer quotient picks z.
    // Box 37 stands at x = 7 * 1.5 - 7 = 3.5 and z = 3 * 1.5 - 7 = -2.5. Each box has its own
    // shade, so batching that split on colour would exceed the draw call limit.
    for (int i = 0; i < 100; ++i) {
        const float shade = float(i) / 100;
        f.meshes.push_back(
            Draw(PrimitiveMesh::Box, Place({float(i % 10) * 1.5f - 7, 0.5f, float(i / 10) * 1.5f - 7}), {shade, 0.5f, 1 - shade}));
    }
    f.meshes.push_back(Draw(PrimitiveMesh::Plane, Place({0, 0, 0}, {3, 1, 3}), {0.5f, 0.6f, 0.4f}));
    Render(f);
    const RenderStats& s = renderer().stats();
    EXPECT_EQ(s.meshInstances, 101);
    // Sky, shadow casters (box, plane), lit meshes (box, plane): colours do not split a batch.
    EXPECT_LE(s.drawCalls, 5);
    // One triangle for the sky, then 100 boxes of 12 and a plane of 2, drawn once as shadow
    // casters and once lit: 1 + 2 * 1202 = 2405.
    EXPECT_EQ(s.triangles, 1 + 2 * (100 * 12 + 2));
}

TEST_F(GLRendererTest, ShadowsDarkenTheGroundAndStrengthZeroIsNone) {
    RenderFrame f = BaseFrame();
    f.camera.position = {0, 6, -6};
    f.camera.rotation = math::LookRotation(Vec3(0, -6, 6));
    // The light travels down and towards +x. From the box's centre at height 1.5 it reaches the
    // ground 1 further along x and 0.3 along z, near the origin, which is where the camera looks.
    f.sun.direction = {1, -1.5f, 0.3f};
    f.meshes.push_back(Draw(PrimitiveMesh::Plane, Place({0, 0, 0}), {0.6f, 0.6f, 0.6f}));
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({-1, 1.5f, 0}), kRed));

    f.sun.shadows = false;
    const Image lit = Render(f);
    f.sun.shadows = true;
    const Image shaded = Render(f);
    // Shadows stay switched on here, so the third image tests the strength value and not the
    // switch.
    f.sun.shadowStrength = 0;
    const Image none = Render(f);

    int darker = 0, brighter = 0, changedWithoutStrength = 0;
    for (int y = 0; y < lit.height(); ++y) {
        for (int x = 0; x < lit.width(); ++x) {
            // Green is compared because the grey ground has plenty of it and the red box has
            // little, so the change measured is mostly on the ground.
            const int d = int(shaded.At(x, y).g) - int(lit.At(x, y).g);
            darker += d < -20;
            brighter += d > 2;
            // Counts a change in either direction, since strength 0 must match the image without
            // shadows and not just avoid darkening it.
            changedWithoutStrength += std::abs(int(none.At(x, y).g) - int(lit.At(x, y).g)) > 2;
        }
    }
    EXPECT_GT(darker, 150) << "a box-sized shadow on the ground";
    EXPECT_EQ(brighter, 0);
    EXPECT_EQ(changedWithoutStrength, 0);
}

// Lights out of view are left out, so a crowd of them behind the camera cannot push the one
// lighting the picture out of the shader's list; leaving them out changes no pixel.
TEST_F(GLRendererTest, LightsOutOfViewNeitherShadeNorCrowdOutTheOneInView) {
    RenderFrame f = BaseFrame();
    f.camera.position = {0, 6, -6};
    f.camera.rotation = math::LookRotation(Vec3(0, -6, 6));
    // With the sun off and little ambient light, whatever brightness is added later must come from
    // the local lights.
    f.sun.enabled = false;
    f.ambient = {0.1f, 0.1f, 0.1f};
    f.meshes.push_back(Draw(PrimitiveMesh::Plane, Place({0, 0, 0}), {0.7f, 0.7f, 0.7f}));
    const Image dark = Render(f);

    for (int i = 0; i < kMaxLocalLights; ++i) {  // behind the camera, nearer than the one in view
        LocalLight& l = f.lights.emplace_back();
        // Each of these is about 4.24 behind the camera's plane, since it sits 6 back from a
        // camera tilted 45 degrees down. A range of 4 therefore ends just short of the view.
        l.position = {float(i) - 8, 6, -12};
        l.range = 4;
        l.intensity = 3;
    }
    const Image behind = Render(f);
    EXPECT_EQ(renderer().stats().localLights, 0);

    // Added last, after enough lights to fill the limit. If the limit were applied before the
    // lights out of view were dropped, this one would be lost.
    LocalLight& inView = f.lights.emplace_back();
    inView.position = {0, 1, 0};
    inView.range = 5;
    inView.intensity = 3;
    const Image lit = Render(f);
    EXPECT_EQ(renderer().stats().localLights, 1);

    // The camera looks at the origin, so the centre pixel shows the ground directly below the
    // light.
    const Rgba8 under = lit.At(80, 60);
    EXPECT_GT(int(under.r), int(dark.At(80, 60).r) + 40) << "the ground under the light: " << under;
    // Exact equality: lights that were left out may not alter even one pixel.
    EXPECT_TRUE(behind.pixels() == dark.pixels());
}

// The sky fills only what the opaque meshes leave; a blended mesh in front of it still blends
// with it.
TEST_F(GLRendererTest, BlendedMeshesMixWithTheSkyBehindThem) {
    RenderFrame f = BaseFrame();
    f.sun.enabled = false;
    // Full ambient and no sun give the box a flat white, so the mix with the sky depends on its
    // alpha of 0.5 and not on shading.
    f.ambient = {1, 1, 1};
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({0, 1, 0}), {1, 1, 1, 0.5f}));
    const Image img = Render(f);
    const Rgba8 c = img.At(80, 60);
    EXPECT_GT(c.r, 140) << "half white: " << c;
    EXPECT_LT(c.r, 235) << "half the sky: " << c;
    // White adds the same amount to each channel, so blue can only lead if the sky was already
    // there when the box was blended.
    EXPECT_GT(c.b, c.r) << "the sky's blue shows through: " << c;
    EXPECT_TRUE(Near(img.At(0, 0), kSky, 3)) << img.At(0, 0);
}

TEST_F(GLRendererTest, FogTurnsDistantMeshesToFogColour) {
    RenderFrame f = BaseFrame();
    const Color fog{0.7f, 0.72f, 0.75f};
    f.camera.fog = {true, fog, 10, 60};
    // This box is 40 across, so its near face is at z = 100, well beyond the fog's far distance of
    // 60, and it still covers the centre pixel. Its red must be gone entirely.
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({0, 1, 120}, Vec3(40)), kRed));
    // About 4 from the camera, closer than the fog's start at 10, and 31 pixels left of centre,
    // which is column 49.
    f.meshes.push_back(Draw(PrimitiveMesh::Box, Place({-1.2f, 1, 0}, Vec3(0.5f)), kRed));
    const Image img = Render(f);
    EXPECT_TRUE(Near(img.At(80, 60), fog, 3)) << img.At(80, 60);
    EXPECT_GT(img.At(49, 60).r, 2 * img.At(49, 60).g) << "near meshes keep their colour: " << img.At(49, 60);
}

TEST_F(GLRendererTest, RegisteredMeshesDrawAndBadOnesAreRejected) {
    MeshData tri;  // a big triangle facing the camera, without normals
    tri.positions = {{-2, -1, 0}, {0, 2, 0}, {2, -1, 0}};
    tri.indices = {0, 1, 2};
    std::string error;
    const MeshId id = renderer().RegisterMesh(tri, error);
    ASSERT_NE(id, kNoMesh) << error;
    EXPECT_TRUE(renderer().HasMesh(id));

    RenderFrame f = BaseFrame();
    MeshDraw d;
    d.mesh = id;
    d.model = Place({0, 1, 0});
    d.color = kRed;
    f.meshes.push_back(d);
    // An unknown id must not stop the frame: the draw is skipped and counted, and the triangle
    // queued before it still appears.
    d.mesh = 4242;  // never registered
    f.meshes.push_back(d);
    const Image img = Render(f);
    EXPECT_GT(img.At(80, 60).r, 2 * img.At(80, 60).b) << img.At(80, 60);
    EXPECT_EQ(renderer().stats().unknownMeshes, 1);

    renderer().UnregisterMesh(id);
    EXPECT_FALSE(renderer().HasMesh(id));
    // Built-in meshes share the id space with registered ones, but this call leaves them in place.
    renderer().UnregisterMesh(MeshIdOf(PrimitiveMesh::Box));
    EXPECT_TRUE(renderer().HasMesh(MeshIdOf(PrimitiveMesh::Box))) << "primitives stay";

    // Three positions allow indices 0 to 2, so 5 points past the end and the mesh must be refused
    // before it is drawn.
    tri.indices = {0, 1, 5};
    error.clear();
    EXPECT_EQ(renderer().RegisterMesh(tri, error), kNoMesh);
    EXPECT_NE(error.find("beyond"), std::string::npos) << error;
}

TEST_F(GLRendererTest, BadViewportIsAnErrorNotACrash) {
    // Covers a zero side, a negative side and a width of 1048576, which is positive but too large.
    for (auto [w, h] : {std::pair{0, 100}, {100, -1}, {1 << 20, 10}}) {
        RenderFrame f = BaseFrame(w, h);
        Image img;
        const auto error = renderer().RenderToImage(f, img);
        ASSERT_TRUE(error.has_value()) << w << " x " << h;
        EXPECT_NE(error->find("viewport"), std::string::npos) << *error;
    }
    // A refused frame may not leave state behind that spoils the next one.
    Render(BaseFrame());  // and the renderer still works
}

TEST_F(GLRendererTest, RenderScaleKeepsTheOutputSize) {
    RenderFrame f = BaseFrame();
    // The scene is drawn at 80 by 60 and scaled up, while the returned image keeps its 160 by 120.
    f.quality.renderScale = 0.5f;
    f.quality.msaaSamples = 0;
    f.meshes.push_back(Draw(PrimitiveMesh::Sphere, Place({0, 1, 0}, Vec3(1.5f)), kRed));
    f.ui.AddRect({0, 0, 20, 20}, {1, 1, 1, 1});
    const Image img = Render(f);
    ASSERT_EQ(img.width(), 160);
    EXPECT_GT(img.At(80, 60).r, 2 * img.At(80, 60).g) << img.At(80, 60);
    // The rect ends at 20, so pixel 19 is its last and 21 lies just past it. UI drawn at half size
    // and stretched would blur this edge.
    EXPECT_TRUE(Near(img.At(19, 19), {1, 1, 1}, 2)) << "UI at full resolution: " << img.At(19, 19);
    EXPECT_TRUE(Near(img.At(21, 21), kSky, 3)) << img.At(21, 21);
}

TEST_F(GLRendererTest, ParticlesAndWorldLabelsShowWhereTheyAre) {
    RenderFrame f = BaseFrame();
    ParticleBatch glow;
    glow.blend = ParticleBlend::Additive;
    glow.particles.push_back({{-1.2f, 1, 0}, 1.0f, {1, 0.3f, 0, 1}, 0});
    f.particles.push_back(glow);
    WorldUIDraw label;
    label.faceCamera = true;
    // The scale turns list units into metres: 80 units become 0.8 m, about 21 pixels at this
    // distance. The label is centred on column 111 and ends well short of column 80.
    label.model = Place({1.2f, 1, 0}, Vec3(0.01f));
    label.list.AddRect({-40, -40, 80, 80}, {0, 1, 0, 1});
    f.worldUI.push_back(label);
    const Image img = Render(f);

    // 1.2 m at 4 m with a 60 degree view across 120 pixels: about 31 pixels off centre.
    const Rgba8 spark = img.At(80 - 31, 60), green = img.At(80 + 31, 60);
    // Additive blending only adds to what is behind it, so the spark is measured against the sky's
    // own red.
    EXPECT_GT(int(spark.r), int(kSky.r * 255) + 60) << "additive glow brightens red: " << spark;
    EXPECT_TRUE(Near(green, {0, 1, 0}, 3)) << green;
    EXPECT_TRUE(Near(img.At(80, 60), kSky, 3)) << img.At(80, 60);
}

TEST_F(GLRendererTest, ImageWritesAPngAndNamesABadPath) {
    const Image img = Render(BaseFrame(32, 16));
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("cw_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    EXPECT_EQ(img.WritePng(path), std::nullopt);
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the comparison
    // skips the first. If the file could not be read, the zeroed buffer fails the check.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::filesystem::remove_all(dir);

    const auto error = img.WritePng("/nonexistent-dir/shot.png");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("/nonexistent-dir/shot.png"), std::string::npos) << *error;

    // A full disk takes the file but not its bytes: that is a failure too.
    if (access("/dev/full", W_OK) == 0) {
        // On Linux this device opens normally and fails each write with "no space". Buffered
        // output may report that only when flushed or closed, so success cannot be judged by the
        // opening alone.
        const auto full = img.WritePng("/dev/full");
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(*full, "/dev/full: cannot write the PNG file: No space left on device");
    }
}

}  // namespace
}  // namespace cw
