// An engine test with one offscreen render system per suite; its tests skip where the machine
// has no offscreen OpenGL. Derived SetUp: call OffscreenTest::SetUp(), return if IsSkipped(), then
// start the engine with the content it draws.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace cw::test {

class OffscreenTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        system_ = RenderSystem::CreateOffscreen(error);
        if (!system_) unavailable_ = error;
    }
    static void TearDownTestSuite() { system_.reset(); }

    void SetUp() override {
        if (!system_) GTEST_SKIP() << "offscreen OpenGL unavailable: " << unavailable_;
    }

    static inline std::unique_ptr<RenderSystem> system_;
    static inline std::string unavailable_;
};

}  // namespace cw::test
