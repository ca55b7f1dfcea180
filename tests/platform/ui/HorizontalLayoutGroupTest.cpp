#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace cw {
namespace {

class HorizontalLayoutGroupTest : public test::UITest {};

// A line 1000 x 100 at the bottom-left of the screen; children 20 narrower and 10 lower than a cell.
TEST_F(HorizontalLayoutGroupTest, ChildrenFillTheirCellsLessTheirSizeDelta) {
    SceneObject* canvas = &MakeCanvas()->gameObject();
    UIRect* line = MakeRect("Line", canvas, {500, 50}, {1000, 100});
    auto* layout = line->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->cellCount = 10;
    std::vector<UIRect*> kids;
    for (const char* name : {"B0", "B1", "B2", "B3"})
        kids.push_back(MakeRect(name, &line->gameObject(), {7, 7}, {-20, -10}));
    kids[1]->gameObject().SetActive(false);  // hidden children take no cell
    Frame();
    const float centres[] = {50, 0, 150, 250};
    for (int i : {0, 2, 3}) {
        const DrawRect r = kids[i]->screenRect();
        EXPECT_FLOAT_EQ(r.x + r.width / 2, centres[i]) << i;
        EXPECT_FLOAT_EQ(r.width, 80);
        EXPECT_FLOAT_EQ(r.height, 90);
        EXPECT_FLOAT_EQ(r.y + r.height / 2, 720 - 50);
    }

    layout->cellCount = 0;  // one cell per active child
    layout->Arrange();
    const DrawRect last = kids[3]->screenRect();
    EXPECT_NEAR(last.x + last.width / 2, 1000 * 5.0f / 6.0f, 1e-3);
    EXPECT_NEAR(last.width, 1000.0f / 3 - 20, 1e-3);
}

}  // namespace
}  // namespace cw
