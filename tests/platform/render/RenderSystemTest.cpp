// The render system's start on a software rasteriser: reduced settings until a level is chosen.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cw
