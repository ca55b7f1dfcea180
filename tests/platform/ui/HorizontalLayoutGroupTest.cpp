#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace cw {
namespace {

class HorizontalLayoutGroupTest : public test::UITest {};

// A line 1000 wide at the bottom-left of the screen; children of 80 x 80.
TEST_F(HorizontalLayoutGroupTest, ChildrenSitAtTheirCellCentresAtTheirOwnSize) {
    SceneObject* canvas = &MakeCanvas()->gameObject();
    UIRect* line = MakeRect("Line", canvas, {500, 50}, {1000, 100});
    auto* layout = line->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->cellCount = 10;
    std::vector<UIRect*> kids;
    for (const char* name : {"B0", "B1", "B2", "B3"})
        kids.push_back(MakeRect(name, &line->gameObject(), {7, 7}, {80, 80}));
    kids[1]->gameObject().SetActive(false);  // hidden children take no cell
    Frame();
    const float centres[] = {50, 0, 150, 250};
    for (int i : {0, 2, 3}) {
        const DrawRect r = kids[i]->screenRect();
        EXPECT_FLOAT_EQ(r.x + r.width / 2, centres[i]) << i;
        EXPECT_FLOAT_EQ(r.width, 80);
        EXPECT_FLOAT_EQ(r.y + r.height / 2, 720 - 50);
    }

    layout->cellCount = 0;  // one cell per active child
    layout->Arrange();
    EXPECT_FLOAT_EQ(kids[3]->screenRect().x + 40, 1000 * 5.0f / 6.0f);
}

}  // namespace
}  // namespace cw
