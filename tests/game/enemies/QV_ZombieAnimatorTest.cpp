/*
 * Checks the relay that turns named operations into state changes on a list of animators. The list
 * is settled on the first frame, when Start runs: an empty one is filled from the active objects
 * below, and a filled one is kept. Each operation then plays its state on every listed animator
 * still alive. The animators share one controller whose default state is Idle, so an animator
 * still in Idle has not been driven.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/enemies/QV_ZombieAnimator.h"
#include "platform/content/Messages.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_ZombieAnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"default": "Idle", "states": [
            {"name": "Idle"}, {"name": "Walking"}, {"name": "Attacking"}, {"name": "Dying"}, {"name": "Hit"},
            {"name": "Standing Up"}]}]})"),
                                                  "zombie.json");
        zombie = Create("Zombie");
    }
    Animator* AddAnimator(SceneObject* o) {
        auto* a = o->AddComponent<Animator>();
        // The fixture's unique_ptr owns the controller and the animators only refer to it, so it
        // has to outlive them.
        a->controller = Ref<AnimatorController>(controller.get());
        return a;
    }
    std::unique_ptr<AnimatorController> controller;
    SceneObject* zombie = nullptr;
};

TEST_F(QV_ZombieAnimatorTest, EmptyListIsFilledWithTheActiveAnimatorsBelowInOrder) {
    SceneObject* body = Create("Body", zombie);
    SceneObject* hidden = Create("Hidden", zombie);
    // Head sits below Body, so the search has to go deeper than direct children, and it reaches
    // Body before Head.
    SceneObject* head = Create("Head", body);
    Animator* first = AddAnimator(body);
    Animator* second = AddAnimator(head);
    Animator* inactive = AddAnimator(hidden);
    // Must happen before the first frame, since that is when Start decides which animators are
    // active.
    hidden->SetActive(false);
    auto* relay = zombie->AddComponent<QV_ZombieAnimator>();
    Frame();  // Start
    ASSERT_EQ(relay->animator.size(), 2u);
    EXPECT_EQ(relay->animator[0].get(), first);
    EXPECT_EQ(relay->animator[1].get(), second);

    // The result is the number of receivers: the relay alone answers, however many animators it
    // drives.
    EXPECT_EQ(SendMessage(*zombie, "WalkingAnim"), 1);
    EXPECT_EQ(first->currentStateName(), "Walking");
    EXPECT_EQ(second->currentStateName(), "Walking");
    EXPECT_NE(inactive->currentStateName(), "Walking");
    hidden->SetActive(true);
    Frame();  // the list is not refreshed
    relay->AttackAnim();
    EXPECT_EQ(inactive->currentStateName(), "Idle");
}

TEST_F(QV_ZombieAnimatorTest, DesignerListIsUsedUnchanged) {
    Animator* mine = AddAnimator(Create("Arm", zombie));
    Animator* other = AddAnimator(Create("Leg", zombie));
    auto* relay = zombie->AddComponent<QV_ZombieAnimator>();
    // Set before the first frame. Because the list is not empty, Start leaves it alone, and the
    // animator on Leg is never added.
    relay->animator = {Ref<Animator>(mine)};
    Frame();
    ASSERT_EQ(relay->animator.size(), 1u);
    relay->DyingAnim();
    EXPECT_EQ(mine->currentStateName(), "Dying");
    EXPECT_EQ(other->currentStateName(), "Idle");
}

TEST_F(QV_ZombieAnimatorTest, EachOperationPlaysItsState) {
    Animator* a = AddAnimator(zombie);
    auto* relay = zombie->AddComponent<QV_ZombieAnimator>();
    Frame();
    EXPECT_EQ(relay->standingUp, "Standing Up");
    const struct {
        const char* op;
        const char* state;
    } cases[] = {{"WalkingAnim", "Walking"},
                 {"AttackAnim", "Attacking"},
                 {"OnHitAnim", "Hit"},
                 {"DyingAnim", "Dying"},
                 {"OnStandingUpAnim", "Standing Up"}};
    // Operations are called by their text name, as enemies do through their message fields, so
    // renaming a method without its registered name would show up here.
    for (auto c : cases) {
        EXPECT_TRUE(CallOperation(*relay, c.op)) << c.op;
        EXPECT_EQ(a->currentStateName(), c.state) << c.op;
    }
    relay->hit = "No Such State";  // the animator's affair: nothing happens
    // The last case above left the animator in Standing Up, so staying there shows that the
    // unknown state name changed nothing.
    relay->OnHitAnim();
    EXPECT_EQ(a->currentStateName(), "Standing Up");
}

TEST_F(QV_ZombieAnimatorTest, DestroyedAnimatorInTheListIsSkipped) {
    SceneObject* part = Create("Part", zombie);
    Animator* a = AddAnimator(part);
    auto* relay = zombie->AddComponent<QV_ZombieAnimator>();
    Frame();
    ASSERT_EQ(relay->animator.size(), 1u);
    EXPECT_EQ(relay->animator[0].get(), a);
    Destroy(part);
    // Lets the destruction complete. The entry is not taken out of the list; its reference turns
    // false, and the relay has to test it before each use.
    Frame();
    relay->WalkingAnim();  // no crash, nothing to drive
    EXPECT_FALSE(relay->animator[0]);
}

}  // namespace
}  // namespace cw
