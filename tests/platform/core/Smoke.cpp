// The smallest whole run: an engine without content comes up, runs frames at a fixed frame time
// and keeps its clock, and goes down again.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace cw {
namespace {

TEST(Smoke, AnEngineWithoutContentRunsFramesAndKeepsTime) {
    Engine engine(EngineConfig{});
    const long before = engine.timeState().frameCount;
    for (int i = 0; i < 3; ++i) engine.Frame(0.25f);
    EXPECT_EQ(engine.timeState().frameCount, before + 3);
    EXPECT_FLOAT_EQ(engine.timeState().unscaledTime, 0.75f);
    EXPECT_FLOAT_EQ(engine.timeState().deltaTime, 0.25f);
}

}  // namespace
}  // namespace cw
