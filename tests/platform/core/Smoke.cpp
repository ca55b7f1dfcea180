// The smallest whole run: an engine without content comes up, runs frames at a fixed frame time
// and keeps its clock, and goes down again.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace cw {
namespace {

TEST(Smoke, AnEngineWithoutContentRunsFramesAndKeepsTime) {
    Engine engine(EngineConfig{});
    const long before = Time::frameCount();
    for (int i = 0; i < 3; ++i) engine.Frame(0.25f);
    EXPECT_EQ(Time::frameCount(), before + 3);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
}

}  // namespace
}  // namespace cw
