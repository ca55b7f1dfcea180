#include <gtest/gtest.h>

#include "UIFixture.h"

namespace cw {
namespace {

class CanvasScaleModeTest : public test::UITest {};

// A 1280 x 720 reference in Expand mode always fits whole, turned with the screen.
TEST_F(CanvasScaleModeTest, ExpandFitsTheReferenceInTheScreensOrientation) {
    Canvas* c = MakeCanvas();
    c->scaleMode = CanvasScaleMode::Expand;
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {{1280, 720, 1},     {720, 1280, 1},    {1920, 1080, 1.5f}, {2340, 1080, 1.5f},
                          {1080, 2340, 1.5f}, {1024, 768, 0.8f}, {768, 1024, 0.8f},  {640, 720, 0.5625f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        EXPECT_FLOAT_EQ(c->ScaleFactorFor(k.w, k.h), k.scale);
    }
    c->matchWidthOrHeight = 1;  // has no say in Expand mode
    EXPECT_FLOAT_EQ(c->ScaleFactorFor(720, 1280), 1);
}

}  // namespace
}  // namespace cw
