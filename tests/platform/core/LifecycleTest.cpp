/*
 * Runs the engine frame by frame and checks the order in which component hooks, engine systems,
 * routines, destructions and scene loads happen. The recording classes write short strings through
 * one global pointer into the fixture's vector; a test clears it just before the action it looks
 * at, then compares it with the expected list. The later tests check answers that must keep up
 * with the hierarchy: the first object of a type, the components on the roots, the watched
 * transforms and the world poses.
 */
#include <gtest/gtest.h>

#include "platform/content/Reflect.h"
#include "platform/core/Routine.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Set between the fixture's SetUp and TearDown. The recording classes do not know the fixture, so
// they reach its vector through this pointer; while it is null their entries are dropped.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

class Recorder : public Component {
public:
    // On an active object AddComponent runs Awake and OnEnable before it returns, so a tag set on
    // its result shows only in later entries and those two are traced as "r". A tag loaded from a
    // scene file is in place before Awake.
    std::string tag = "r";
    void Awake() override { Trace(tag + ":Awake"); }
    void OnEnable() override { Trace(tag + ":OnEnable"); }
    void Start() override { Trace(tag + ":Start"); }
    void FixedUpdate() override { Trace(tag + ":FixedUpdate"); }
    void Update() override { Trace(tag + ":Update"); }
    void LateUpdate() override { Trace(tag + ":LateUpdate"); }
    void OnDisable() override { Trace(tag + ":OnDisable"); }
    void OnDestroy() override { Trace(tag + ":OnDestroy"); }
    static void Reflect(TypeBuilder<Recorder>& t) { t.Field("tag", &Recorder::tag); }
};

class RoutineUser : public Component {
public:
    Routine Waits() {
        Trace("routine:begin");
        co_await NextFrame();
        Trace("routine:resumed");
    }
    // StartRoutine runs the body to its first wait at once, so "routine:begin" falls inside Start
    // and "routine:resumed" comes a frame later.
    void Start() override { StartRoutine(Waits()); }
    static void Reflect(TypeBuilder<RoutineUser>&) {}
};

// Hooks that change the component list of their own object while it is being destroyed.
class AddsOnDisable : public Recorder {
public:
    void OnDisable() override {
        Recorder::OnDisable();
        // The result is used without a null check: even on an object being destroyed, AddComponent
        // has to return a component, though one that is never woken.
        gameObject().AddComponent<Recorder>()->tag = "added";
    }
};
class RemovesOnDisable : public Recorder {
public:
    Ref<Component> victim;
    void OnDisable() override {
        Recorder::OnDisable();
        // Destroys the victim on the spot, inside this hook, so its own entries follow this one
        // directly. The Ref tests false once the victim has been released, which keeps it from
        // being destroyed twice.
        if (victim) gameObject().scene().DestroyComponentNow(*victim);
    }
};
class AddsChildOnDestroy : public Recorder {
public:
    void OnDestroy() override {
        Recorder::OnDestroy();
        gameObject().scene().CreateObject("late", &transform())->AddComponent<Recorder>();  // traced as "r"
    }
};

// Only what a destruction runs.
std::vector<std::string> Teardown(const std::vector<std::string>& trace) {
    // Destroy takes effect in a later frame, and that frame also runs Start and the updates;
    // matching the ends of the entries drops those and keeps the order of the rest.
    std::vector<std::string> out;
    for (const std::string& t : trace)
        if (t.ends_with(":OnDisable") || t.ends_with(":OnDestroy")) out.push_back(t);
    return out;
}

// Writes one entry per call, so the number of "physics" entries in a trace is the number of fixed
// steps taken.
class StepRecorder : public EngineSystem {
public:
    void PollInput() override { Trace("input"); }
    void FixedStep(float) override { Trace("physics"); }
    void Render() override { Trace("render"); }
    void Audio() override { Trace("audio"); }
};

class LifecycleTest : public test::EngineTest {
protected:
    void RegisterTestTypes(TypeRegistry& types) override {
        // The scene file in the load test names its component type by this string, and its "tag"
        // key is the field name given in Recorder::Reflect.
        RegisterComponentType<Recorder>(types, "Recorder");
        RegisterComponentType<RoutineUser>(types, "RoutineUser");
    }
    void SetUp() override {
        test::EngineTest::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // The base teardown goes first while the pointer is still set, so a hook that runs in it
        // writes to a vector that is still alive.
        test::EngineTest::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceStartWaitsForTheNextFrame) {
    SceneObject* o = Create("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, TheFrameRunsItsStepsInOrder) {
    engine->AddSystem(std::make_unique<StepRecorder>());
    SceneObject* o = Create("o");
    o->AddComponent<Recorder>();
    o->AddComponent<RoutineUser>();
    // Due at 0.025 s of game time: the first frame ends at 0.02 and leaves the object alone, the
    // second ends at 0.04 and destroys it.
    Destroy(o, 0.025f);
    trace.clear();
    Frame(0.02f);  // one fixed step
    // The routine began during Start and waits for the next frame, so this frame does not resume
    // it although its resume point, between Update and LateUpdate, is still to come.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "r:Start", "routine:begin", "r:FixedUpdate", "physics",
                                               "r:Update", "r:LateUpdate", "render", "audio"}));
    trace.clear();
    Frame(0.02f);  // the delayed destruction is due at the end of this frame
    // Start is not repeated. The destruction comes after LateUpdate, so the object still gets a
    // full round of updates in its last frame, but it is gone before the systems render.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "r:FixedUpdate", "physics", "r:Update", "routine:resumed",
                                               "r:LateUpdate", "r:OnDisable", "r:OnDestroy", "render", "audio"}));
}

TEST_F(LifecycleTest, ARequestedSceneLoadReplacesTheSceneAfterTheDestructionsAndBeforeRender) {
    test::TempContent files;
    files.Write("scenes/Level.json", R"({"objects": [{"name": "n", "components": [{"type": "Recorder", "tag": "new"}]}]})");
    StartEngine(files.path());
    engine->AddSystem(std::make_unique<StepRecorder>());
    Create("old")->AddComponent<Recorder>()->tag = "old";
    SceneObject* doomed = Create("doomed");
    doomed->AddComponent<Recorder>()->tag = "doomed";
    Destroy(doomed);
    // Only a request: the entries of the new scene appear after the clear below, inside the frame.
    SceneManager::Of(*engine).LoadScene("Level");
    trace.clear();
    Frame(0.01f);  // no fixed step
    // The doomed object still starts and updates, as its destruction waits for the end of the
    // frame. It goes before the old scene does, and the new component is awake before the render,
    // but its Start waits for the next frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "old:Start", "doomed:Start", "old:Update", "doomed:Update",
                                               "old:LateUpdate", "doomed:LateUpdate", "doomed:OnDisable",
                                               "doomed:OnDestroy", "old:OnDisable", "old:OnDestroy", "new:Awake",
                                               "new:OnEnable", "render", "audio"}));
    EXPECT_EQ(scene().name(), "Level");
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    engine->AddSystem(std::make_unique<StepRecorder>());
    Frame();
    auto steps = [&] { return std::count(trace.begin(), trace.end(), "physics"); };
    trace.clear();
    Frame(0.1f);
    // 0.1 s at a step of 0.02 s makes five steps. Below, 0.08 s at half scale is 0.04 s of game
    // time and makes two.
    EXPECT_EQ(steps(), 5);
    engine->timeState().SetTimeScale(0);
    trace.clear();
    Frame(0.1f);
    EXPECT_EQ(steps(), 0);
    engine->timeState().SetTimeScale(0.5f);
    trace.clear();
    Frame(0.08f);
    EXPECT_EQ(steps(), 2);
}

// A huge time scale would ask for thousands of steps a frame; the excess time is dropped instead,
// while game time still runs at the full scale.
TEST_F(LifecycleTest, FixedStepsPerFrameAreCappedAndTheExcessIsDropped) {
    engine->AddSystem(std::make_unique<StepRecorder>());
    Frame();
    auto steps = [&] { return std::count(trace.begin(), trace.end(), "physics"); };
    for (float scale : {1e5f, 1e30f}) {
        SCOPED_TRACE(scale);
        engine->timeState().SetTimeScale(scale);
        // The second frame shows that the cap holds again right after time was dropped.
        for (int frame = 0; frame < 2; ++frame) {
            trace.clear();
            const float before = engine->timeState().time;
            Frame(1.0f / 60.0f);
            EXPECT_EQ(steps(), Engine::kMaxFixedSteps);
            // At a scale of 1e5 a frame of 1/60 s is about 1667 s of game time, so this bound
            // fails if the clock is cut down together with the steps.
            EXPECT_GE(engine->timeState().time - before, 1000.0f);
        }
    }
    engine->timeState().SetTimeScale(1);
    trace.clear();
    Frame(0.1f);
    EXPECT_EQ(steps(), 5);  // nothing of the dropped time comes back later
}

TEST_F(LifecycleTest, FrameTimeIsClampedToAThirdOfASecond) {
    // Two seconds count as a third of one. The scale is 1 and the clock starts at zero, so the
    // game time ends at the same value.
    Frame(2.0f);
    EXPECT_NEAR(engine->timeState().unscaledDeltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(engine->timeState().time, 1.0f / 3.0f, 1e-6f);
}

TEST_F(LifecycleTest, ComponentEnabledDuringAFrameUpdatesFromTheNextOne) {
    SceneObject* o = Create("o");
    auto* r = o->AddComponent<Recorder>();
    // Uses up the one Start, so its absence from the trace below shows that enabling again does
    // not repeat it.
    Frame();
    trace.clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frame(0.001f);
    EXPECT_EQ(trace, (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationPropagatesToChildrenAndActivationRestores) {
    SceneObject* parent = Create("p");
    SceneObject* child = Create("c", parent);
    child->AddComponent<Recorder>()->tag = "child";
    trace.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is how activating the parent again
    // brings back the child without a call on it.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"child:OnDisable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
    SceneObject* o = Create("o");
    o->SetActive(false);
    // Nothing is traced here: Awake is held back with OnEnable until the object is first active.
    o->AddComponent<Recorder>();
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, RefTestsFalseAfterTheDestructionIsReleased) {
    SceneObject* o = Create("o");
    Ref<SceneObject> ro(o);
    Ref<Recorder> rc(o->AddComponent<Recorder>());
    Destroy(o);
    // Destroy only marks the object, so both it and its component can be used until the frame
    // releases them.
    EXPECT_TRUE(ro);  // released at step 8
    Frame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentReleasesItsSubtree) {
    SceneObject* p = Create("p");
    SceneObject* c = Create("c", p);
    Ref<SceneObject> rc(c);
    Destroy(p);
    Frame();
    EXPECT_FALSE(rc);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, ASubtreeIsDisabledThenDestroyedDepthFirstInComponentOrder) {
    SceneObject* root = Create("root");
    SceneObject* a = Create("a", root);
    SceneObject* a1 = Create("a1", a);
    SceneObject* off = Create("off", root);
    SceneObject* b = Create("b", root);
    root->AddComponent<Recorder>()->tag = "root1";
    root->AddComponent<Recorder>()->tag = "root2";
    a->AddComponent<Recorder>()->tag = "a";
    a1->AddComponent<Recorder>()->tag = "a1";
    off->SetActive(false);
    off->AddComponent<Recorder>()->tag = "off";  // never woke: nothing to undo
    b->AddComponent<Recorder>()->tag = "b";
    a1->GetComponent<Recorder>()->SetEnabled(false);  // disabled already: OnDestroy only
    trace.clear();
    Destroy(root);
    Frame(0.001f);
    // Two passes over the subtree, parents before children and siblings in order: the first
    // disables everything that is still enabled, the second destroys. So "b" is disabled before
    // "root1" is destroyed, and "a1", disabled earlier, shows only in the second pass.
    EXPECT_EQ(Teardown(trace), (std::vector<std::string>{"root1:OnDisable", "root2:OnDisable", "a:OnDisable",
                                                         "b:OnDisable", "root1:OnDestroy", "root2:OnDestroy",
                                                         "a:OnDestroy", "a1:OnDestroy", "b:OnDestroy"}));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, AComponentAddedInOnDisableWhileItsObjectIsDestroyedNeverStarts) {
    SceneObject* o = Create("o");
    o->AddComponent<AddsOnDisable>()->tag = "a";
    o->AddComponent<Recorder>()->tag = "b";
    o->AddComponent<Recorder>()->tag = "c";  // with the transform, the list is full: the add moves it
    const Ref<SceneObject> ro(o);
    trace.clear();
    scene().DestroyNow(*o);
    // The trace is not filtered here. Had the added component been woken, it would show as
    // "r:Awake", because its tag is set only after AddComponent returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:OnDisable", "b:OnDisable", "c:OnDisable", "a:OnDestroy",
                                               "b:OnDestroy", "c:OnDestroy"}));
    EXPECT_FALSE(ro);
}

TEST_F(LifecycleTest, HooksThatAddOrRemoveComponentsOrChildrenWhileTheirObjectIsDestroyedAreSafe) {
    SceneObject* o = Create("o");
    o->AddComponent<AddsOnDisable>()->tag = "a";
    auto* remover = o->AddComponent<RemovesOnDisable>();
    remover->tag = "b";
    auto* c = o->AddComponent<Recorder>();
    c->tag = "c";
    // The victim stands after the remover in the component list, so it is taken out while the pass
    // that disables the components has yet to reach it.
    remover->victim = Ref<Component>(c);
    o->AddComponent<AddsChildOnDestroy>()->tag = "d";
    const Ref<SceneObject> ro(o);
    trace.clear();
    Destroy(o);
    Frame(0.001f);
    // The component added on the way out never starts; the one removed on the way out is undone
    // once; the child made on the way out starts, then is released like the rest.
    EXPECT_EQ(Teardown(trace), (std::vector<std::string>{"a:OnDisable", "b:OnDisable", "c:OnDisable", "c:OnDestroy",
                                                         "d:OnDisable", "a:OnDestroy", "b:OnDestroy", "d:OnDestroy",
                                                         "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(ro);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
    SceneObject* a = Create("a");
    a->AddComponent<Recorder>()->tag = "a";
    SceneObject* b = Create("b");
    b->AddComponent<Recorder>()->tag = "b";
    // The first object in the scene is now inactive, so the answer has to pass over it to the
    // second.
    a->SetActive(false);
    ASSERT_NE(FindFirstObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>()->tag, "b");
}

// The answer is kept between calls: every change to the hierarchy must be seen.
TEST_F(LifecycleTest, FindFirstObjectOfTypeFollowsTheHierarchy) {
    auto first = [&] {
        const Recorder* r = FindFirstObjectOfType<Recorder>();
        return r ? r->tag : std::string("none");
    };
    SceneObject* a = Create("a");
    SceneObject* b = Create("b");
    EXPECT_EQ(first(), "none");
    b->AddComponent<Recorder>()->tag = "b";
    EXPECT_EQ(first(), "b");
    Recorder* ra = a->AddComponent<Recorder>();
    ra->tag = "a";
    // The order is that of the hierarchy, not of adding: "a" got its component last but its object
    // stands first.
    EXPECT_EQ(first(), "a");
    a->SetActive(false);
    EXPECT_EQ(first(), "b");
    a->SetActive(true);
    EXPECT_EQ(first(), "a");
    scene().DestroyComponentNow(*ra);
    EXPECT_EQ(first(), "b");
    SceneObject* shelf = Create("shelf");
    shelf->SetActive(false);
    // The object's own flag stays on, but its new parent is inactive, so it drops out of the
    // search until the shelf is activated.
    b->transform().SetParent(&shelf->transform(), false);
    EXPECT_EQ(first(), "none");
    SceneObject* c = Create("c", a);
    c->AddComponent<Recorder>()->tag = "c";
    EXPECT_EQ(first(), "c");
    scene().DestroyNow(*a);
    // Destroying "a" takes its child "c" with it, and "b" still sits under the inactive shelf.
    EXPECT_EQ(first(), "none");
    shelf->SetActive(true);
    EXPECT_EQ(first(), "b");
}

// The list is kept between calls: every change to what the roots carry must be seen.
TEST_F(LifecycleTest, RootComponentsFollowTheHierarchy) {
    auto tags = [&] {
        std::string out;
        // Joins the tags in list order, so one string checks both which components are listed and
        // their order.
        for (const Recorder* r : scene().RootComponents<Recorder>()) out += r->tag;
        return out;
    };
    SceneObject* a = Create("a");
    SceneObject* b = Create("b");
    EXPECT_EQ(tags(), "");
    b->AddComponent<Recorder>()->tag = "b";
    Recorder* ra = a->AddComponent<Recorder>();
    ra->tag = "a";
    EXPECT_EQ(tags(), "ab");
    a->SetActive(false);  // inactive ones are listed too
    EXPECT_EQ(tags(), "ab");
    Create("c", b)->AddComponent<Recorder>()->tag = "c";  // not at the top
    EXPECT_EQ(tags(), "ab");
    scene().DestroyComponentNow(*ra);
    EXPECT_EQ(tags(), "b");
    b->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(tags(), "");
    // Back at the top without any change to its components: moving an object in or out of the
    // roots must refresh the list on its own.
    b->transform().SetParent(nullptr, false);
    Create("d")->AddComponent<Recorder>()->tag = "d";
    EXPECT_EQ(tags(), "bd");
    scene().DestroyNow(*b);
    EXPECT_EQ(tags(), "d");
}

// A watched transform is listed once when it or an ancestor moves, until it is read clean again;
// what leaves the watch or the scene leaves the list.
TEST_F(LifecycleTest, WatchedTransformsListTheirMoves) {
    SceneObject* p = Create("p");
    SceneObject* c = Create("c", p);
    SceneObject* other = Create("other");
    SceneObject* gone = Create("gone");
    // The number is a tag the watcher picks; zero ends the watch, as done for this transform
    // further down.
    c->transform().WatchPose(7);
    gone->transform().WatchPose(8);
    // A watch starts from a clean pose (the watcher reads it): a dirty one is not listed again.
    (void)c->transform().poseVersion();
    (void)gone->transform().poseVersion();
    std::vector<Transform*> moved;
    auto take = [&] {
        moved.clear();
        scene().TakeWatchedMoves(moved);
        // Reading the version makes the pose clean, without which the next move would not be
        // listed.
        for (Transform* t : moved) (void)t->poseVersion();
        return moved;
    };
    EXPECT_FALSE(scene().watchedMoved());
    p->transform().SetPosition(Vec3(1, 0, 0));
    p->transform().SetPosition(Vec3(2, 0, 0));
    other->transform().SetPosition(Vec3(3, 0, 0));
    EXPECT_TRUE(scene().watchedMoved());
    // Two moves of the parent list the child once. The parent itself and "other" are not watched
    // and stay out.
    EXPECT_EQ(take(), std::vector<Transform*>{&c->transform()});
    EXPECT_EQ(c->transform().position().x, 2.0f);
    EXPECT_TRUE(take().empty());
    // Both watched transforms are now listed and dirty. One then leaves the watch and the other is
    // destroyed; an entry left behind for the latter would be a dangling pointer that take()
    // reads.
    c->transform().SetLocalScale(Vec3(2));
    gone->transform().SetPosition(Vec3(1));
    c->transform().WatchPose(0);
    EXPECT_EQ(c->transform().poseWatchTag(), 0u);
    scene().DestroyNow(*gone);
    EXPECT_TRUE(take().empty());
    p->transform().SetPosition(Vec3(0));
    EXPECT_TRUE(take().empty());
}

// A pose its watcher writes unlisted moves the subtree (its counts change, world poses follow) but
// lists nothing; the next ordinary move lists as ever.
TEST_F(LifecycleTest, UnlistedPoseMovesTheSubtreeWithoutListing) {
    SceneObject* p = Create("p");
    SceneObject* c = Create("c", p);
    p->transform().WatchPose(1);
    c->transform().WatchPose(2);
    // These reads also leave both poses clean, so a listing below could only come from the
    // unlisted write.
    const uint64_t pv = p->transform().poseVersion(), cv = c->transform().poseVersion();
    p->transform().SetLocalPoseUnlisted(Vec3(1, 2, 3), math::Euler(0, 90, 0));
    EXPECT_FALSE(scene().watchedMoved());
    EXPECT_NE(p->transform().poseVersion(), pv);
    EXPECT_NE(c->transform().poseVersion(), cv);
    EXPECT_NEAR(c->transform().position().x, 1.0f, 1e-5f);
    c->transform().SetLocalPosition(Vec3(0, 0, 1));
    p->transform().SetPosition(Vec3(0));
    std::vector<Transform*> moved;
    scene().TakeWatchedMoves(moved);
    // In order of their moves. The parent's move does not list the child a second time, as it is
    // still dirty from its own.
    EXPECT_EQ(moved, (std::vector<Transform*>{&c->transform(), &p->transform()}));
}

TEST_F(LifecycleTest, TransformsComposeWorldPosesAndKeepThemOnReparent) {
    SceneObject* p = Create("p");
    SceneObject* c = Create("c", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(math::Euler(0, 90, 0));
    c->transform().SetLocalPosition({0, 0, 1});
    // A turn of 90 degrees about y points the parent's z axis along world x, so the child's offset
    // of 1 lands at 10 + 1 = 11.
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // With true the world pose is kept and the local one is worked out anew; the child must still
    // face along x with no parent to turn it.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(c->transform().position(), w), 0, 1e-4);
    EXPECT_NEAR(math::Angle(c->transform().forward(), {1, 0, 0}), 0, 1e-3);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(LifecycleTest, AMoveAfterThePoseVersionWasReadOnADirtyPoseIsCounted) {
    SceneObject* p = Create("p");
    SceneObject* c = Create("c", p);
    p->transform().SetPosition({1, 0, 0});  // as a physics write-back: dirty, then the version taken
    // If this read left the pose marked dirty, the next move would find it dirty already and could
    // go uncounted. The child is read as well, since it moves only through its parent.
    const uint64_t pv = p->transform().poseVersion();
    const uint64_t cv = c->transform().poseVersion();
    p->transform().SetPosition({2, 0, 0});
    EXPECT_NE(p->transform().poseVersion(), pv);
    EXPECT_NE(c->transform().poseVersion(), cv);
    EXPECT_NEAR(c->transform().position().x, 2, 1e-5);
}

}  // namespace
}  // namespace cw
