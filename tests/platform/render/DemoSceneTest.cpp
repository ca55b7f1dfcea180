// A whole game-like frame: ground, road, a car, a small horde, props, particles, world labels and
// a HUD. Checks the broad picture; with CRASHWAVE_RENDER_DEMO=FILE.png it also writes the image
// for a look by eye.
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cw {
namespace {

// The helpers build up one RenderFrame from simple shapes, and the test renders it once. Positions
// come from fixed formulas without random numbers, so the scene is the same on each run.
class DemoSceneTest : public testing::RenderFixture {
protected:
    static void Add(RenderFrame& f, PrimitiveMesh mesh, const Mat4& model, const Color& c, const Color& glow = {}) {
        MeshDraw d = Draw(mesh, model, c);
        d.emission = glow;
        f.meshes.push_back(d);
    }

    // Parts are placed in the car's own space and multiplied by root, so root moves and turns the
    // car as a whole. The front faces +z.
    static void AddCar(RenderFrame& f, const Mat4& root) {
        const Color paint{0.86f, 0.16f, 0.12f}, glass{0.10f, 0.12f, 0.16f}, tyre{0.11f, 0.11f, 0.12f};
        Add(f, PrimitiveMesh::Box, root * Place({0, 0.72f, 0}, {1.9f, 0.55f, 4.2f}), paint);
        Add(f, PrimitiveMesh::Box, root * Place({0, 1.25f, -0.35f}, {1.62f, 0.55f, 2.0f}), glass);
        Add(f, PrimitiveMesh::Box, root * Place({0, 1.55f, -0.35f}, {1.5f, 0.07f, 1.9f}), paint);
        Add(f, PrimitiveMesh::Box, root * Place({0, 0.55f, 2.15f}, {2.0f, 0.28f, 0.18f}), {0.72f, 0.72f, 0.70f});
        Add(f, PrimitiveMesh::Box, root * Place({0, 0.55f, -2.15f}, {2.0f, 0.28f, 0.18f}), {0.72f, 0.72f, 0.70f});
        // The lamps are centred at z = 2.11, just beyond half the body's length (4.2 / 2 = 2.1),
        // so they show on its front. The last colour makes them glow.
        for (float sx : {-0.65f, 0.65f}) {
            Add(f, PrimitiveMesh::Box, root * Place({sx, 0.82f, 2.11f}, {0.35f, 0.14f, 0.05f}), {1, 0.95f, 0.8f},
                {0.8f, 0.75f, 0.6f});
        }
        for (float sx : {-0.98f, 0.98f}) {
            for (float sz : {-1.35f, 1.35f}) {
                // The 90 degree turn about z lays the cylinder on its side, along the axle. Its
                // centre at 0.42 is half of 0.84, so the tyre rests on the ground.
                Add(f, PrimitiveMesh::Cylinder, root * Place({sx, 0.42f, sz}, {0.84f, 0.2f, 0.84f}, {0, 0, 90}), tyre);
                // The factor 1.02 moves the hub from 0.98 to about 1.0, outwards on either side,
                // so it stands out from the tyre instead of sharing its face.
                Add(f, PrimitiveMesh::Cylinder, root * Place({sx * 1.02f, 0.42f, sz}, {0.4f, 0.2f, 0.4f}, {0, 0, 90}),
                    {0.65f, 0.66f, 0.68f});
            }
        }
    }

    // The variant picks one of three shirts and one of two trousers, so outfits repeat after six.
    // It must not be negative, as it indexes the arrays through a remainder.
    static void AddZombie(RenderFrame& f, const Mat4& root, int variant) {
        const Color skin{0.52f, 0.63f, 0.44f};
        const Color shirts[] = {{0.36f, 0.30f, 0.42f}, {0.42f, 0.36f, 0.28f}, {0.30f, 0.38f, 0.40f}};
        const Color pants[] = {{0.25f, 0.26f, 0.30f}, {0.30f, 0.27f, 0.22f}};
        Add(f, PrimitiveMesh::Box, root * Place({0, 1.15f, 0}, {0.55f, 0.7f, 0.32f}, {4, 0, 0}), shirts[variant % 3]);
        Add(f, PrimitiveMesh::Sphere, root * Place({0, 1.74f, 0.08f}, Vec3(0.42f)), skin);
        Add(f, PrimitiveMesh::Box, root * Place({-0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}, {-8, 0, 0}), pants[variant % 2]);
        Add(f, PrimitiveMesh::Box, root * Place({0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}, {10, 0, 0}), pants[variant % 2]);
        Add(f, PrimitiveMesh::Box, root * Place({-0.38f, 1.38f, 0.3f}, {0.15f, 0.7f, 0.15f}, {-80, 0, 0}), skin);
        Add(f, PrimitiveMesh::Box, root * Place({0.38f, 1.38f, 0.3f}, {0.15f, 0.7f, 0.15f}, {-70, 0, 0}), skin);
    }

    // The point p is the foot of the tree, and all heights and widths grow with size. Odd variants
    // get a cone as crown, even ones a sphere.
    static void AddTree(RenderFrame& f, const Vec3& p, float size, int variant) {
        Add(f, PrimitiveMesh::Cylinder, Place(p + Vec3(0, size * 0.6f, 0), {0.4f * size, 0.6f * size, 0.4f * size}),
            {0.45f, 0.32f, 0.2f});
        if (variant % 2) {
            Add(f, PrimitiveMesh::Cone, Place(p + Vec3(0, size * 2.2f, 0), Vec3(2.4f, 2.8f, 2.4f) * size, {0, 17.0f * variant, 0}),
                {0.24f, 0.52f, 0.27f});
        } else {
            Add(f, PrimitiveMesh::Sphere, Place(p + Vec3(0, size * 1.9f, 0), Vec3(2.2f) * size, {0, 33.0f * variant, 0}),
                {0.36f, 0.6f, 0.26f});
        }
    }

    static RenderFrame DemoFrame() {
        RenderFrame f = BaseFrame(1280, 720);
        f.camera.sky = SkyGradient{};
        f.camera.position = {5.5f, 5, -10.5f};
        // LookRotation takes a direction, so the camera position is subtracted from the point
        // looked at: (0, 0.8, 5) - (5.5, 5, -10.5) = (-5.5, -4.2, 15.5).
        f.camera.rotation = math::LookRotation(Vec3(0, 0.8f, 5) - f.camera.position);
        // Uses the horizon colour of the sky set above, so distant ground fades into the sky
        // without a visible edge.
        f.camera.fog = {true, f.camera.sky.horizon, 30, 150};

        Add(f, PrimitiveMesh::Plane, Place({0, 0, 0}, {16, 1, 16}), {0.55f, 0.72f, 0.38f});
        // The ground, road and dashes lie at heights 0, 0.01 and 0.025, so their surfaces do not
        // coincide and flicker.
        Add(f, PrimitiveMesh::Box, Place({0, 0.01f, 20}, {8, 0.02f, 140}), {0.42f, 0.40f, 0.39f});
        for (int i = 0; i < 12; ++i) {
            Add(f, PrimitiveMesh::Box, Place({0, 0.025f, -10.0f + i * 6}, {0.18f, 0.02f, 2.5f}), {0.92f, 0.88f, 0.7f});
        }
        AddCar(f, Place({0.4f, 0, 0}, Vec3(1), {0, -8, 0}));
        for (int i = 0; i < 9; ++i) {
            // The remainder runs 0, 3, 2, 1 and repeats, which breaks up the row. For i = 1 it is
            // 7 % 4 = 3, so the zombie stands at x = -4.8, z = 10 + 3 * 1.8 = 15.4.
            const Vec3 p(-6.5f + i * 1.7f, 0, 10.0f + float((i * 7) % 4) * 1.8f);
            // Turned by 180 degrees to face the car, give or take up to 25. For i = 1 the yaw is
            // 180 + 23 - 25 = 178.
            AddZombie(f, Place(p, Vec3(1), {0, 180.0f + float(i * 23 % 50) - 25, 0}), i);
        }
        // Odd trees stand to the right of the road and even ones to the left, 9 apart in depth, in
        // sizes 1, 1.15 and 1.3.
        for (int i = 0; i < 8; ++i) AddTree(f, {i % 2 ? 15.0f + i : -13.0f - i, 0, 6.0f + i * 9}, 1.0f + 0.15f * (i % 3), i);
        for (int i = 0; i < 4; ++i) {
            Add(f, PrimitiveMesh::Cylinder, Place({-7.5f, 0.7f, 1.0f + i * 1.7f}, {1.4f, 0.6f, 1.4f}, {0, 0, 90}),
                {0.92f, 0.78f, 0.36f});
        }
        for (int i = 0; i < 10; ++i) {
            Add(f, PrimitiveMesh::Box, Place({9, 0.6f, -6.0f + i * 3}, {0.18f, 1.2f, 0.18f}), {0.55f, 0.4f, 0.26f});
            // Posts stand 3 apart. A rail is 3 long and centred 1.5 beyond its post, so it reaches
            // to the next one.
            Add(f, PrimitiveMesh::Box, Place({9, 0.85f, -4.5f + i * 3}, {0.08f, 0.16f, 3}), {0.62f, 0.46f, 0.3f});
            Add(f, PrimitiveMesh::Box, Place({9, 0.45f, -4.5f + i * 3}, {0.08f, 0.16f, 3}), {0.62f, 0.46f, 0.3f});
        }
        Add(f, PrimitiveMesh::Cylinder, Place({4, 0.6f, 7}, {0.9f, 0.6f, 0.9f}), {0.85f, 0.55f, 0.12f});
        Add(f, PrimitiveMesh::Box, Place({-3.5f, 0.5f, 4}, Vec3(1), {0, 25, 0}), {0.64f, 0.47f, 0.27f});
        Add(f, PrimitiveMesh::Box, Place({-22, 3, 42}, {10, 6, 8}, {0, 20, 0}), {0.72f, 0.2f, 0.16f});
        // Turned 45 degrees, the 7.2 square is 7.2 * 1.414 = 10.2 across, slightly wider than the
        // walls, and its upper half forms a gabled roof.
        Add(f, PrimitiveMesh::Box, Place({-22, 6.2f, 42}, {7.2f, 7.2f, 8.4f}, {0, 20, 45}), {0.42f, 0.36f, 0.34f});

        ParticleBatch blood;
        for (int i = 0; i < 36; ++i) {
            // Steps of 2.4 radians, about 137.5 degrees, spread the particles around the centre
            // without lining them up in a few spokes.
            const float a = float(i) * 2.4f, r = 0.15f + 0.02f * float(i % 9);
            blood.particles.push_back({{-1.4f + r * std::cos(a), 1.3f + r * std::sin(a) * 0.8f, 11.5f},
                                       0.1f + 0.03f * float(i % 4), {0.62f, 0.04f, 0.04f, 0.9f}, 0});
        }
        f.particles.push_back(blood);

        for (int i = 0; i < 4; ++i) {
            WorldUIDraw bar;
            bar.faceCamera = true;
            // Repeats the position formula of the first four zombies, above their heads; a change
            // to one must be made to the other. At scale 0.01 the 80 wide bar is 0.8 units wide in
            // the world.
            bar.model = Place({-6.5f + i * 1.7f, 2.3f, 10.0f + float((i * 7) % 4) * 1.8f}, Vec3(0.01f));
            bar.list.AddRect({-40, -6, 80, 12}, {0.08f, 0.08f, 0.08f, 0.75f}, 4);
            // The bars are filled by 35, 55, 75 and 95 percent, so even the longest, 72.2, stays
            // within the 76 available.
            bar.list.AddRect({-38, -4, 76 * (0.35f + 0.2f * i), 8}, {0.9f, 0.22f, 0.16f, 1}, 3);
            f.worldUI.push_back(bar);
        }
        WorldUIDraw hit;
        hit.faceCamera = true;
        // Without a depth test the number shows even when something stands in front of it.
        hit.depthTest = false;
        hit.model = Place({-1.4f, 2.7f, 11.5f}, Vec3(0.013f));
        UIDrawCommand& n = hit.list.AddText("-25", {-60, -30, 120, 60}, 44, {1, 0.88f, 0.2f, 1}, TextHAlign::Center,
                                            TextVAlign::Middle, true);
        // The outline is set before push_back copies hit into the frame; a later change to hit
        // would not show there.
        n.outlineWidth = 4;
        n.outlineColor = {0.3f, 0.06f, 0, 1};
        f.worldUI.push_back(hit);

        const Color panel{0.05f, 0.07f, 0.1f, 0.62f}, white{1, 1, 1, 1};
        UIDrawList& ui = f.ui;
        ui.AddRect({24, 24, 300, 96}, panel, 14);
        ui.AddText("WAVE 3", {44, 34, 260, 40}, 30, white, TextHAlign::Left, TextVAlign::Top, true);
        ui.AddText("Zombies left: 12\nPoints: 1 450", {44, 72, 260, 44}, 17, {0.85f, 0.9f, 0.95f, 1});
        ui.AddRect({24, 650, 360, 30}, panel, 15);
        // The fill is 70 percent of the bar, to match the label: 84 / 120 = 0.7.
        ui.AddRect({28, 654, 352 * 0.7f, 22}, {0.35f, 0.85f, 0.35f, 1}, 11);
        ui.AddText("HP 84 / 120", {24, 650, 360, 30}, 16, white, TextHAlign::Center, TextVAlign::Middle, true);
        ui.AddRect({1080, 590, 176, 96}, panel, 14);
        ui.AddText("87", {1080, 594, 176, 60}, 52, white, TextHAlign::Center, TextVAlign::Middle, true);
        ui.AddText("km/h", {1080, 650, 176, 28}, 16, {0.8f, 0.85f, 0.9f, 1}, TextHAlign::Center, TextVAlign::Middle);
        UIDrawCommand& pause = ui.AddRect({1176, 24, 80, 44}, {1, 0.76f, 0.16f, 1}, 22);
        pause.borderWidth = 3;
        pause.borderColor = {0.55f, 0.32f, 0, 1};
        ui.AddText("II", {1176, 24, 80, 44}, 22, {0.25f, 0.12f, 0, 1}, TextHAlign::Center, TextVAlign::Middle, true);
        UIDrawCommand& toast = ui.AddText("Ram Spikes worn: 40%", {440, 100, 400, 40}, 22, white, TextHAlign::Center,
                                          TextVAlign::Middle, true);
        toast.outlineWidth = 2.5f;
        toast.outlineColor = {0, 0, 0, 0.8f};
        return f;
    }
};

TEST_F(DemoSceneTest, GameFrameReadsAsSkyGroundAndHud) {
    const RenderFrame f = DemoFrame();
    const Image img = Render(f);
    if (const char* path = std::getenv("CRASHWAVE_RENDER_DEMO")) {
        // WritePng returns an error if there is one, so no value means that the image was written.
        EXPECT_EQ(img.WritePng(path), std::nullopt);
    }
    const RenderStats& s = renderer().stats();
    // The scene has 137 mesh draws, so staying below 40 calls is possible only if many meshes
    // share one.
    EXPECT_LT(s.drawCalls, 40) << "a handful of batches for " << f.meshes.size() << " mesh draws";
    // A mesh is either drawn or culled, so the two counts must account for the whole list.
    EXPECT_EQ(s.meshInstances + s.culledInstances, int(f.meshes.size()));
    EXPECT_GT(s.meshInstances, 100);

    // The samples compare colour channels instead of exact values, which leaves room for lighting
    // and fog. The HUD point lies inside the panel but left of its text, which starts at x = 44.
    const Rgba8 sky = img.At(640, 130), ground = img.At(1000, 560), hud = img.At(30, 110), car = img.At(530, 450);
    EXPECT_GT(sky.b, sky.r) << "sky: " << sky;
    EXPECT_GT(ground.g, ground.b + 30) << "grass: " << ground;
    EXPECT_LT(hud.r, 90) << "dark panel: " << hud;
    EXPECT_GT(car.r, 2 * car.g) << "red car: " << car;
}

}  // namespace
}  // namespace cw
