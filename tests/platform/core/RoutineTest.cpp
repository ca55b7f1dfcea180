/*
 * Checks when routines on a component run, wait and stop, using one component whose routines leave
 * traces in a counter and a list of marks. A test starts a routine, advances the engine by frames
 * or seconds, then reads those two members. Suspended routines belong to the state of their
 * object: deactivating or destroying it ends them for good.
 */
#include <gtest/gtest.h>

#include "platform/content/Reflect.h"
#include "platform/core/Routine.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class Waiter : public Component {
public:
    std::vector<float> marks;
    int frames = 0;
    Routine WaitTwice(float s) {
        co_await WaitSeconds(s);
        marks.push_back(engine().timeState().time);
        co_await WaitSeconds(s);
        marks.push_back(engine().timeState().time);
    }
    Routine CountFrames() {
        // Has no end of its own, so the counter keeps growing until something stops the routine.
        for (;;) {
            ++frames;
            co_await NextFrame();
        }
    }
    Routine DeactivateSelf() {
        co_await NextFrame();
        gameObject().SetActive(false);
        marks.push_back(-1);  // still runs: stopping waits until the routine suspends
        co_await NextFrame();
        marks.push_back(-2);
    }
    static void Reflect(TypeBuilder<Waiter>&) {}
};

class RoutineTest : public test::EngineTest {
protected:
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<Waiter>(types, "Waiter"); }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    auto* w = Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->CountFrames());
    EXPECT_EQ(w->frames, 1);
    Frames(3);
    // One count from the start itself and one from each of the three frames.
    EXPECT_EQ(w->frames, 4);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndHoldsAtTimeScaleZero) {
    auto* w = Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitTwice(0.5f));
    engine->timeState().SetTimeScale(0);
    RunSeconds(2.0f, 0.1f);
    EXPECT_TRUE(w->marks.empty());
    engine->timeState().SetTimeScale(1);
    RunSeconds(0.5f, 0.1f);
    ASSERT_EQ(w->marks.size(), 1u);
    // Game time stood still during the two seconds at scale zero, so the first wait ends at 0.5.
    EXPECT_NEAR(w->marks[0], 0.5f, 1e-4);
    engine->timeState().SetTimeScale(0.5f);
    RunSeconds(0.9f, 0.1f);  // 0.45 s of game time
    EXPECT_EQ(w->marks.size(), 1u);
    RunSeconds(0.1f, 0.1f);
    EXPECT_EQ(w->marks.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    auto* a = Create("a")->AddComponent<Waiter>();
    auto* b = Create("b")->AddComponent<Waiter>();
    a->StartRoutine(a->CountFrames());
    b->StartRoutine(b->CountFrames());
    Frame();
    a->gameObject().SetActive(false);
    Destroy(&b->gameObject());
    Frames(3);
    // One count at the start and one in the single frame before the stop; the three frames after
    // it add nothing.
    EXPECT_EQ(a->frames, 2);
    a->gameObject().SetActive(true);  // stopped routines do not come back
    Frames(2);
    EXPECT_EQ(a->frames, 2);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto* w = Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->DeactivateSelf());
    Frames(3);
    // The mark of -2 is missing because the routine is ended at its second wait.
    EXPECT_EQ(w->marks, (std::vector<float>{-1}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    auto* w = Create("w")->AddComponent<Waiter>();
    w->gameObject().SetActive(false);
    auto s = w->StartRoutine(w->CountFrames());
    EXPECT_TRUE(s->done);
    // Calling CountFrames only creates the routine; its body runs when StartRoutine accepts it, so
    // a refusal leaves the counter at zero. The returned state still exists and reads as done.
    EXPECT_EQ(w->frames, 0);
    EXPECT_EQ(log.errorLines().size(), 1u);
}

}  // namespace
}  // namespace cw
