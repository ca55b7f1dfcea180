// A sliding car leaves marks on the ground behind its wheels, a car that grips leaves none, and
// the marks fade, go and never pile up past their number.
#include <gtest/gtest.h>

#include "game/effects/QV_SkidMarks.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestCarFixture.h"

namespace cw {
namespace {

// Drives the test car by its input axes until it grips or slides, then counts the marks and looks
// at their place and alpha. The marks hang under one holder object, found by name, and a mark that
// has gone is told by its disabled renderer. Comparing all strips with those lying shows whether
// old ones are used again.
class QV_SkidMarksTest : public test::TestCarTest {
protected:
    void SetUp() override {
        TestCarTest::SetUp();
        marks = car->gameObject().AddComponent<QV_SkidMarks>();
    }
    // Every mark in the scene, lying or not.
    std::vector<SceneObject*> AllStrips() {
        std::vector<SceneObject*> out;
        // Without a holder in the scene the list is simply empty.
        if (SceneObject* holder = scene().Find("Skid Marks"))
            for (Transform* c : holder->transform().children()) out.push_back(&c->gameObject());
        return out;
    }
    std::vector<SceneObject*> Strips() {
        std::vector<SceneObject*> out;
        for (SceneObject* o : AllStrips())
            if (o->GetComponent<MeshRenderer>()->enabled()) out.push_back(o);
        return out;
    }

    QV_SkidMarks* marks = nullptr;
};

TEST_F(QV_SkidMarksTest, ASlideMarksTheGroundAndTheMarksFadeAway) {
    AccelerateTo(60);
    Axis("Vertical", 0.3f);
    Run(1);
    EXPECT_EQ(marks->shown(), 0u) << "gripping tyres leave no mark";

    AccelerateTo(100);
    Axis("Horizontal", 1);
    Run(1);
    ASSERT_GT(marks->shown(), 10u);
    for (SceneObject* s : Strips()) {
        const Vec3 p = s->transform().position();
        EXPECT_NEAR(p.y, marks->height, 0.02f) << "on the ground under the tyre";
        EXPECT_LT(glm::length(Vec2(p.x, p.z) - Vec2(car->transform().position().x, car->transform().position().z)),
                  40.0f);
        EXPECT_LE(s->GetComponent<MeshRenderer>()->color.a, marks->color.a);
    }

    Axis("Horizontal", 0);
    Axis("Vertical", 0);
    // A mark laid as the wheel was let go is now half way through its fade, and older ones are
    // further on or gone, so those still lying must be paler than new.
    Run(marks->lifeTime - marks->fadeTime * 0.5f);
    for (SceneObject* s : Strips()) EXPECT_LT(s->GetComponent<MeshRenderer>()->color.a, marks->color.a);
    // This ends half a fade time past the life of such a mark, which leaves room for marks laid
    // while the slide dies out.
    Run(marks->fadeTime);
    EXPECT_EQ(marks->shown(), 0u);
}

TEST_F(QV_SkidMarksTest, TheOldestMarkIsLaidAgainPastTheLimit) {
    // Set before the car slides, so the limit holds from the first mark.
    marks->maxStrips = 6;
    AccelerateTo(100);
    Axis("Horizontal", 1);
    Run(2);
    EXPECT_EQ(marks->shown(), 6u);
    // Hidden strips count here too: six in all means the oldest was moved, not hidden with a new
    // one made beside it.
    EXPECT_EQ(AllStrips().size(), 6u);

    car->gameObject().scene().DestroyNow(car->gameObject());
    Frame();
    EXPECT_EQ(scene().Find("Skid Marks"), nullptr) << "the marks go with their car";
}

}  // namespace
}  // namespace cw
