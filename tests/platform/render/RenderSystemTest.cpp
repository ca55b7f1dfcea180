// The render system's start on a software rasteriser: reduced settings until a level is chosen;
// the poses left for a drawn frame are written where the frame may see them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

TEST(RenderSystemSoftware, TheRasteriserIsToldByItsGLRendererName) {
    struct Case {
        const char* description;
        bool software;
    };
    for (const Case& c : {Case{"EGL surfaceless: llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 Mesa 22.3.6", true},
                          Case{"SDL window: softpipe, OpenGL 3.3 Mesa", true},
                          Case{"EGL device: Google SwiftShader, OpenGL ES 3.0", true},
                          Case{"SDL window: AMD Radeon RX 6600 (radeonsi, navi23), OpenGL 4.6 Mesa", false},
                          Case{"SDL window: NVIDIA GeForce RTX 3060/PCIe/SSE2, OpenGL 4.6.0", false}})
        EXPECT_EQ(RenderSystem::IsSoftwareRenderer(c.description), c.software) << c.description;
}

class RenderSystemTest : public test::EngineTest {};

TEST_F(RenderSystemTest, ASoftwareStartDrawsReducedUntilTheLevelIsChosen) {
    StartEngine(CRASHWAVE_CONTENT_DIR);
    std::string error;
    std::unique_ptr<RenderSystem> owned = RenderSystem::CreateOffscreen(error);
    if (!owned) GTEST_SKIP() << "offscreen OpenGL unavailable: " << error;
    RenderSystem* r = owned.get();
    engine->AddSystem(std::move(owned));
    const int level = engine->qualityLevel();
    auto same = [](const RenderQuality& a, const RenderQuality& b) {
        return a.renderScale == b.renderScale && a.msaaSamples == b.msaaSamples &&
               a.shadowResolution == b.shadowResolution && a.shadowDistance == b.shadowDistance;
    };
    EXPECT_EQ(r->software(), RenderSystem::IsSoftwareRenderer(r->description()));
    EXPECT_TRUE(same(r->quality(*engine), QualitySettings::CurrentOf(*engine)))
        << "offscreen pictures keep the project's level";
    r->StartReducedOnSoftware();  // as a window does
    EXPECT_TRUE(same(r->quality(*engine),
                     r->software() ? RenderSystem::kSoftwareQuality : QualitySettings::CurrentOf(*engine)));
    EXPECT_EQ(engine->qualityLevel(), level) << "the player's level is left as it was";
    Frame();
    r->BuildFrame(*engine, 320, 200);
    EXPECT_TRUE(same(r->lastFrame().quality, r->quality(*engine)));

    QualitySettings::SetQualityLevel(*engine, level);  // chosen, even when it is the level already set
    EXPECT_TRUE(same(r->quality(*engine), QualitySettings::CurrentOf(*engine)));
    r->BuildFrame(*engine, 320, 200);
    EXPECT_TRUE(same(r->lastFrame().quality, QualitySettings::CurrentOf(*engine)));
}

// Walkers whose arms only draw: one in the camera's view, one out of it whose shadow falls into
// it, one as near whose shadow falls away from it, one far away. A drawn frame poses the first two
// and leaves the others; the far one is posed (with the pose of that moment) in the first frame
// whose camera sees it.
TEST_F(RenderSystemTest, ADrawnFramePosesWhatItSeesAndWhatShadowsIt) {
    std::string error;
    std::unique_ptr<RenderSystem> owned = RenderSystem::CreateOffscreen(error);
    if (!owned) GTEST_SKIP() << "offscreen OpenGL unavailable: " << error;
    RenderSystem* r = owned.get();
    engine->AddSystem(std::move(owned));
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Flap", "loop": true, "length": 1,
         "tracks": [{"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]}]}]})"),
                                                   "flap.json");
    SceneObject* cam = Create("Camera");
    cam->AddComponent<Camera>();
    cam->transform().SetLocalPosition({0, 2, -10});
    SceneObject* sun = Create("Sun");
    sun->AddComponent<Light>()->type = LightType::Directional;
    sun->transform().SetLocalRotation(math::LookRotation(Vec3(-1, -1, 0)));  // down and to the left
    auto walker = [&](const Vec3& at) {
        SceneObject* o = Create("Walker");
        o->transform().SetLocalPosition(at);
        SceneObject* arm = Create("Arm", o);
        arm->AddComponent<MeshRenderer>();
        auto* a = o->AddComponent<Animator>();
        a->controller = Ref<AnimatorController>(controller.get());
        a->SetEnabled(false);
        a->SetEnabled(true);
        return &arm->transform();
    };
    const Transform* seen = walker({0, 0, 0});
    const Transform* shading = walker({14, 6, 0});  // right of the view, up where its shadow falls in
    const Transform* away = walker({-14, 6, 0});
    const Transform* far = walker({300, 0, 0});
    engine->SetScreenSize(320, 200);
    Frames(4, 0.125f);

    Image img;
    ASSERT_EQ(r->Capture(*engine, img), std::nullopt);
    EXPECT_FLOAT_EQ(seen->localPosition().y, 1);
    EXPECT_FLOAT_EQ(shading->localPosition().y, 1) << "its shadow is in view";
    EXPECT_FLOAT_EQ(away->localPosition().y, 0) << "neither it nor its shadow is in view";
    EXPECT_FLOAT_EQ(far->localPosition().y, 0) << "out of every view";

    Frame(0.125f);
    cam->transform().SetLocalPosition({300, 2, -10});
    ASSERT_EQ(r->Capture(*engine, img), std::nullopt);
    EXPECT_FLOAT_EQ(far->localPosition().y, 1.25f) << "posed in the first frame that sees it";
}

}  // namespace
}  // namespace cw
