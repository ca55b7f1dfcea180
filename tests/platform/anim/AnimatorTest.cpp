/*
 * Runs animators on small object trees and checks which state plays, how far into it they are and
 * what pose they write. Controllers come from JSON text; a test binds one to an object, picks a
 * state with Play, steps whole frames of kDt and compares with values worked out from the keys.
 * Later tests cover messages sent by events, and limbs that are only drawn, whose pose waits for
 * BeforeDraw and a view that may contain them. The last group loads controllers as assets, from
 * broken files, through a template and from the shipped content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/Reflect.h"
#include "platform/core/Frustum.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Eight steps make one second, so Frames(4, kDt) is 0.5 s.
constexpr float kDt = 0.125f;  // exact in binary, so times add up without drift

// Idle slides ArmL from x = 0 to 4 in a second, so its x tells the time in the loop. Wave gives no
// length and ends at its last key, 1 s. The empty path in Lift means the animator's own object.
// The two layers drive different paths, ArmL and the root against ArmL/Hand, so they can be
// checked side by side.
const char* kController = R"({"layers": [
  {"name": "Base", "default": "Idle", "states": [
    {"name": "Idle", "loop": true, "length": 1,
     "tracks": [{"path": "ArmL", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]}]},
    {"name": "Wave", "next": "Idle",
     "tracks": [{"path": "ArmL", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}]},
    {"name": "Step", "length": 1,
     "tracks": [{"path": "ArmL", "property": "position", "interpolation": "step",
                 "keys": [[0, 0, 0, 0], [0.5, 1, 0, 0]]}]},
    {"name": "Lift", "length": 1,
     "tracks": [{"path": "", "property": "position", "relative": true, "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]}
  ]},
  {"name": "Upper", "default": "Rest", "states": [
    {"name": "Rest"},
    {"name": "Nod", "loop": true,
     "tracks": [{"path": "ArmL/Hand", "property": "scale", "keys": [[0, 1, 1, 1], [1, 3, 1, 1]]}]}
  ]}
]})";

class AnimatorTest : public test::EngineTest {
protected:
    // Defined further down, because the types it registers are declared after this class.
    void RegisterTestTypes(TypeRegistry& types) override;
    // Some tests call this again by hand to start over with a new controller, tree and animator;
    // the fields below then point at the new ones. The root stands at x = 5 so that a relative
    // track can be told from one that overwrites the position.
    void SetUp() override {
        EngineTest::SetUp();
        controller = AnimatorController::FromJson(nlohmann::json::parse(kController), "test.json");
        root = Create("Zombie");
        root->transform().SetLocalPosition({5, 0, 0});
        arm = Create("ArmL", root);
        hand = Create("Hand", arm);
        animator = Animate(*root, *controller);
    }
    float armX() const { return arm->transform().localPosition().x; }
    // An animator on `o` playing `c`.
    static Animator* Animate(SceneObject& o, AnimatorController& c) {
        auto* a = o.AddComponent<Animator>();
        a->controller = Ref<AnimatorController>(&c);
        a->SetEnabled(false);  // bind now that the controller is set
        a->SetEnabled(true);
        return a;
    }

    // Owns the controller; the animator is only handed a Ref to it.
    std::unique_ptr<AnimatorController> controller;
    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    Animator* animator = nullptr;
};

// One row of the table: `act` runs on a fresh fixture, and the other fields say what must hold
// right after it.
struct Case {
    const char* name;
    std::function<void()> act;
    const char* state;  // expected current state of the base layer
    float time;         // expected seconds into it
    float armX;         // expected ArmL local x
};

TEST_F(AnimatorTest, Table) {
    // In Idle, ArmL's x is 4 times the time within the loop, so 3 steps give 0.375 s and 1.5.
    // After 10 steps stateTime reports 1.25, not wrapped, while the pose is taken at 0.25 and
    // gives 1.0. The actions read `animator` when they are called, so each uses the one made by
    // the SetUp just before it.
    const Case cases[] = {
        {"default state plays from its start", [] {}, "Idle", 0, 0},
        {"linear between keys", [this] { Frames(3, kDt); }, "Idle", 0.375f, 1.5f},
        {"loop wraps", [this] { Frames(10, kDt); }, "Idle", 1.25f, 1.0f},
        {"next state follows the end with the time left over",
         [this] {
             // 12 steps are 1.5 s: Wave uses up 1 s and the 0.5 s left over carries into Idle,
             // where x is 2.
             animator->Play("Wave");
             Frames(12, kDt);
         },
         "Idle", 0.5f, 2.0f},
        {"hash 0 restarts the current state",
         [this] {
             // After 4 steps x is 2. No frame follows Play, yet x must be 0, so a restart also
             // writes the pose at once.
             Frames(4, kDt);
             animator->Play(0);
         },
         "Idle", 0, 0},
        {"a hash plays the state of that name",
         [this] {
             // The play head lands exactly on the key at 0.5, and that key's value already
             // applies.
             animator->Play(Animator::StringToHash("Step"));
             Frames(4, kDt);
         },
         "Step", 0.5f, 1.0f},
        {"step interpolation holds the earlier key",
         [this] {
             // 0.375 s is still before the key at 0.5, so x stays 0; linear interpolation would
             // give 0.75.
             animator->Play("Step");
             Frames(3, kDt);
         },
         "Step", 0.375f, 0},
        {"an unknown name changes nothing",
         [this] {
             // Both the name and the hash form of Play are tried; Idle runs on through them, 4
             // steps in all.
             Frames(2, kDt);
             animator->Play("Nope");
             animator->Play(Animator::StringToHash("Nope"));
             Frames(2, kDt);
         },
         "Idle", 0.5f, 2.0f},
        {"playing the current state again keeps its time",
         [this] {
             // Unlike hash 0, naming the current state without a start time does not restart it.
             Frames(4, kDt);
             animator->Play("Idle");
         },
         "Idle", 0.5f, 2.0f},
        {"a start time restarts even the current state",
         [this] {
             // Idle lasts 1 s, so 0.25 is the same place in seconds or as a fraction of the state.
             // The pose there, x = 1, is in place without another frame.
             Frames(4, kDt);
             animator->Play("Idle", 0.25f);
         },
         "Idle", 0.25f, 1.0f},
        {"a disabled animator does not advance",
         [this] {
             // Only the 2 steps before disabling count. Time and pose both stay where they were.
             Frames(2, kDt);
             animator->SetEnabled(false);
             Frames(4, kDt);
         },
         "Idle", 0.25f, 1.0f},
        {"time scale 0 freezes it",
         [this] {
             Frames(2, kDt);
             engine->timeState().SetTimeScale(0);
             Frames(4, kDt);
         },
         "Idle", 0.25f, 1.0f},
        {"time scale 2 runs it twice as fast",
         [this] {
             // Each step now counts for 0.25 s, so 2 of them reach 0.5.
             engine->timeState().SetTimeScale(2);
             Frames(2, kDt);
         },
         "Idle", 0.5f, 2.0f},
        {"the animator's speed scales it",
         [this] {
             // 4 steps of 0.125 s at half speed make 0.25 s.
             animator->speed = 0.5f;
             Frames(4, kDt);
         },
         "Idle", 0.25f, 1.0f},
        {"a state on another layer leaves the base layer alone",
         [this] {
             // Nod belongs to the second layer; Play finds it there without being told the layer.
             animator->Play("Nod");
             Frames(2, kDt);
         },
         "Idle", 0.25f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already set the fixture up once for the whole test; this gives each row
        // its own start.
        SetUp();
        c.act();
        EXPECT_EQ(animator->currentStateName(0), c.state);
        EXPECT_FLOAT_EQ(animator->stateTime(0), c.time);
        EXPECT_NEAR(armX(), c.armX, 1e-5f);
        // Undoes what the time scale rows changed, so the next row runs at normal speed.
        engine->timeState().SetTimeScale(1);
    }
}

TEST_F(AnimatorTest, ChannelsNotInTheStateReturnToTheirBoundPose) {
    arm->transform().SetLocalRotation(math::Euler(0, 10, 0));
    animator->SetEnabled(false);
    StartEngine();  // a fresh scene, so the arm's authored pose is what the animator binds
    SetUp();
    // Wave has no position track, so ArmL's x falls back to its bound 0 while the rotation goes
    // from 0 towards 90 degrees.
    animator->Play("Wave");
    Frames(4, kDt);  // half way through Wave: rotation animated, position at its bound value
    EXPECT_NEAR(math::ToEuler(arm->transform().localRotation()).y, 45, 1e-3f);
    EXPECT_NEAR(armX(), 0, 1e-6f);
    // 10 steps in all are 1.25 s, which is 0.25 s into Idle. Idle has no rotation track, so
    // nothing would clear Wave's last angle unless the bound one were put back.
    Frames(6, kDt);  // into Idle: the rotation goes back to where it was bound
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(math::ToEuler(arm->transform().localRotation()).y, 0, 1e-3f);
}

// Lift adds to the root's bound position: x stays 5 and y is 1 at half time. After 16 steps, 2 s,
// the state has neither a loop nor a next one, so it stays current with normalizedTime held at 1
// and y at 2.
TEST_F(AnimatorTest, RelativeTrackAddsToTheBoundPoseAndNonLoopingStateHoldsItsEnd) {
    animator->Play("Lift");
    Frames(4, kDt);
    EXPECT_NEAR(root->transform().localPosition().x, 5, 1e-6f);
    EXPECT_NEAR(root->transform().localPosition().y, 1, 1e-6f);
    Frames(12, kDt);
    EXPECT_EQ(animator->currentStateName(), "Lift");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    EXPECT_NEAR(root->transform().localPosition().y, 2, 1e-6f);
}

// Both layers advance together: after 0.5 s Nod has the hand's x scale half way from 1 to 3, and
// Idle has the arm at 2.
TEST_F(AnimatorTest, SecondLayerAnimatesItsOwnPath) {
    animator->Play("Nod");
    Frames(4, kDt);
    EXPECT_EQ(animator->currentStateName(1), "Nod");
    EXPECT_NEAR(hand->transform().localScale().x, 2, 1e-5f);
    EXPECT_NEAR(armX(), 2, 1e-5f);
}

TEST_F(AnimatorTest, MissingPathsAndControllerAreIgnored) {
    hand->transform().SetParent(nullptr);
    Scene& s = scene();
    // Takes effect at once, while the animator is already bound to the hand; the fixture's `hand`
    // must not be used from here on.
    s.DestroyNow(*hand);
    animator->Play("Nod");
    Frames(2, kDt);  // the hand is gone: nothing to write, nothing breaks
    EXPECT_EQ(animator->currentStateName(1), "Nod");

    // With no controller set, Play does nothing and the state name is empty.
    auto* bare = Create("Bare")->AddComponent<Animator>();
    bare->Play("Idle");
    Frames(1, kDt);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_FALSE(bare->HasState("Idle"));
}

// Receives the events' messages and notes the game time of each, so a test can check both their
// number and the step they came on.
class EventSink : public Component {
public:
    std::vector<float> heard;
    void Step() { heard.push_back(engine().timeState().time); }
    // The name given here is what an event's "message" must match to reach the method.
    static void Reflect(TypeBuilder<EventSink>& t) { t.Op("Step", &EventSink::Step); }
};

TEST_F(AnimatorTest, EventsSendTheirMessageWhenThePlayHeadPassesThem) {
    // No default is named, so the layer starts in its one state.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Walk", "loop": true, "length": 1, "events": [{"time": 0, "message": "Step"},
                                                               {"time": 0.5, "message": "Step"}]}]}]})"),
                                          "walk.json");
    SceneObject* o = Create("Walker");
    auto* sink = o->AddComponent<EventSink>();
    Animate(*o, *c);
    Frames(10, kDt);                                                // 1.25 s: events at 0, 0.5, 1.0
    // The event at 0 is not sent on binding but on the first step, hence kDt. The 1.0 is the same
    // event met again as the loop starts over; the one at 0.5 would next come at 1.5 s. Exact
    // comparison works because these times are exact in binary.
    EXPECT_EQ(sink->heard, (std::vector<float>{kDt, 0.5f, 1.0f}));  // the first on the first step
}

// Stands in for a mesh renderer: a component that reads its object's pose only to draw it, out
// to `reach` from its origin.
class DrawingPart : public Component {
public:
    float reach = 0.5f;
    // Tells the animator that nothing needs this pose between draws, so writing it can wait.
    bool onlyDraws() const override { return true; }
    float drawReach() const override { return reach; }
    static void Reflect(TypeBuilder<DrawingPart>&) {}
};

// A view of the box from `min` to `max` (an orthographic camera looking along -z).
std::vector<Frustum> ViewOf(const Vec3& min, const Vec3& max) {
    // Puts the camera 1 in front of max.z, so the near plane at distance 1 falls on max.z and the
    // far plane on min.z. For z from -10 to 10 the camera is at 11, and the planes lie at
    // distances 1 and 21.
    const Mat4 view = glm::translate(Mat4(1.0f), Vec3(0, 0, -max.z - 1));
    return {Frustum(glm::ortho(min.x, max.x, min.y, max.y, 1.0f, max.z - min.z + 1) * view)};
}
const std::vector<Frustum> kEverything = ViewOf(Vec3(-1000), Vec3(1000));

void AnimatorTest::RegisterTestTypes(TypeRegistry& types) {
    RegisterComponentType<EventSink>(types, "EventSink");
    RegisterComponentType<DrawingPart>(types, "DrawingPart");
}

// A limb that only draws is posed just before a frame is drawn; until then (and in a run that
// never draws) its transform is left alone, while the states, events and every other channel run
// exactly as before. Disabling the animator puts the last pose in place.
TEST_F(AnimatorTest, DrawnOnlyChannelsArePosedWhenAFrameIsDrawn) {
    // Leg and Pivot get the same keys, so a difference between them comes from what hangs on them
    // and not from the animation.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Walk", "loop": true, "length": 1, "events": [{"time": 0.5, "message": "Step"}],
         "tracks": [{"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]},
                    {"path": "Pivot", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]}]}]}]})"),
                                          "walk.json");
    SceneObject* o = Create("Walker");
    auto* sink = o->AddComponent<EventSink>();
    SceneObject* leg = Create("Leg", o);
    // The leg has no component of its own; the drawing part below it is what lets its channel
    // wait.
    Create("Boot", leg)->AddComponent<DrawingPart>();
    SceneObject* pivot = Create("Pivot", o);  // bare: something else may read where it is
    auto* a = Animate(*o, *c);
    Frames(4, kDt);  // 0.5 s
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
    EXPECT_EQ(sink->heard, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 0) << "nothing drew yet";

    // At 0.5 s the keys give x = 2, the value Pivot already had without a draw.
    engine->BeforeDraw(kEverything);  // what a renderer does before it reads the scene
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 2);
    Frame(kDt);
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 2) << "left until the next drawn frame";
    // One more step makes 0.625 s, so the pose due is 2.5. The leg still shows 2 from the last
    // draw until disabling writes it.
    a->SetEnabled(false);
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().x, 2.5f);
}

// Off screen, a drawn-only limb is left as it is, frame after frame, while the states and events
// run on; the first drawn frame that may see it writes the pose of that moment. Whether it may be
// seen counts every pose the controller can give it, so a limb whose last written pose is out of
// view is still posed when the pose it is due puts it in.
TEST_F(AnimatorTest, DrawnOnlyChannelsArePosedOnlyWhereAFrameMaySeeThem) {
    // The track on Leg moves the foot and the one on Leg/Foot enlarges it, so both widen the space
    // the foot may be drawn in.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Swing", "loop": true, "length": 1, "events": [{"time": 0.5, "message": "Step"}],
         "tracks": [{"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]},
                    {"path": "Leg/Foot", "property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}]}]}]})"),
                                          "swing.json");
    SceneObject* o = Create("Walker");
    o->transform().SetLocalPosition({20, 0, 0});
    auto* sink = o->AddComponent<EventSink>();
    SceneObject* leg = Create("Leg", o);
    SceneObject* foot = Create("Foot", leg);
    foot->transform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<DrawingPart>();
    auto* a = Animate(*o, *c);
    // Whatever the pose, the foot stays within 4 + 1 + 2 * 0.5 = 6 of the walker.
    const std::vector<Frustum> elsewhere = ViewOf({-10, -10, -10}, {13.5f, 10, 10});
    // Around the walker at x = 20, a reach of 6 covers x from 14 to 26. The first view ends at
    // 13.5 and misses it, this one starts at 25.5 and catches its edge, and the last starts at
    // 26.5 and misses it again.
    const std::vector<Frustum> onlyFarReach = ViewOf({25.5f, -10, -10}, {40, 10, 10});
    const std::vector<Frustum> beyondReach = ViewOf({26.5f, -10, -10}, {40, 10, 10});

    // Each frame is drawn, but from views that cannot contain the foot, so being drawn is not
    // enough to pose it.
    for (int i = 0; i < 4; ++i) {
        Frame(kDt);
        engine->BeforeDraw(elsewhere);
        engine->BeforeDraw(beyondReach);
    }
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
    EXPECT_EQ(sink->heard, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 0) << "out of every view";
    EXPECT_FLOAT_EQ(foot->transform().localScale().x, 1);

    // At 0.5 s the foot belongs at x = 22, outside this view too. It is posed because the whole
    // reach is tested, not the pose of the moment.
    engine->BeforeDraw(onlyFarReach);  // only the far end of the swing is in it
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 2) << "the pose of this frame, not a stale one";
    EXPECT_FLOAT_EQ(foot->transform().localScale().x, 1.5f);

    // Drawing sends no events: after the fifth step the one from 0.5 s is still the only one
    // heard.
    Frame(kDt);
    engine->BeforeDraw(kEverything);
    EXPECT_FLOAT_EQ(leg->transform().localPosition().x, 2.5f);
    EXPECT_EQ(sink->heard, (std::vector<float>{0.5f}));
}

// Play(0) restarts the current state, so a name with hash 0 could not be played by its hash.
TEST(AnimatorHash, IsStableAndNeverZero) {
    EXPECT_EQ(Animator::StringToHash("Walking"), Animator::StringToHash(std::string("Walk") + "ing"));
    EXPECT_NE(Animator::StringToHash("Walking"), Animator::StringToHash("Attacking"));
    EXPECT_NE(Animator::StringToHash(""), 0);
}

// ---- controller files ----

class ControllerFileTest : public test::EngineTest {};

// Loads each broken file as an asset and expects a ContentError that starts with the file's full
// path and then gives the place in the JSON and the problem.
TEST_F(ControllerFileTest, BadFilesNameFileAndPlace) {
    struct Bad {
        const char* text;
        const char* expect;  // after "<file>: "
    };
    // Places are JSON paths with indices from 0: "states/1/name" is the second state, and
    // "keys/1/0" the time of the second key. A layer without a name is called "Layer 0" after its
    // index. The last text is cut off, so it fails in parsing and is reported by line and column
    // instead.
    const Bad cases[] = {
        {R"({"layers": []})", "/layers: expected at least one layer"},
        {R"({"layers": [{"states": [{"name": "A"}]}], "speed": 2})", "/speed: unknown field \"speed\""},
        {R"({"layers": [{"states": [{"name": "A", "next": "B"}]}]})",
         "/layers/0/states/0/next: no state \"B\" in layer \"Layer 0\""},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
         "/layers/0/states/1/name: a second state named \"A\" in this layer"},
        {R"({"layers": [{"default": "X", "states": [{"name": "A"}]}]})", "/layers/0/default: no state \"X\""},
        {R"({"layers": [{"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1, 1, 1]]}]}]}]})",
         "/layers/0/states/0/tracks/0/property: expected \"position\", \"rotation\" or \"scale\", got \"colour\""},
        {R"({"layers": [{"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, 1, 1]]}]}]}]})",
         "/layers/0/states/0/tracks/0/keys/0: expected an array of 4 numbers"},
        {R"({"layers": [{"states": [{"name": "A", "tracks": [{"property": "scale",
             "keys": [[1, 1, 1, 1], [0.5, 1, 1, 1]]}]}]}]})",
         "/layers/0/states/0/tracks/0/keys/1/0: key times must not decrease"},
        {R"({"layers": [{"states": [{"name": "A", "loop": true, "next": "A"}]}]})",
         "/layers/0/states/0/next: a looping state never ends"},
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         "/layers/0/states/0/speed: expected a number"},
        {R"({"layers": [{"states": [{"name": "A",)", "line 1, column"},
    };
    int i = 0;
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.text);
        test::TempContent content;
        const std::string name = "bad" + std::to_string(i++);
        content.Write("anim/" + name + ".json", b.text);
        // The file must be in the folder before the engine starts on it and loads it by its asset
        // name; "animator/" stands for the "anim" folder.
        StartEngine(content.path());
        const std::string file = content.path() + "/anim/" + name + ".json";
        try {
            Content::Of(*engine).LoadAsset("animator/" + name);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            // rfind with position 0 matches at the start alone, so the path has to come first in
            // the message.
            EXPECT_EQ(msg.rfind(file + ": ", 0), 0u) << msg;
            EXPECT_NE(msg.find(b.expect), std::string::npos) << msg;
        }
    }
}

TEST_F(ControllerFileTest, TemplateFieldReferencesAControllerAsset) {
    test::TempContent content;
    content.Write("anim/blink.json", R"({"layers": [{"default": "Blink", "states": [{"name": "Blink", "loop": true,
        "tracks": [{"path": "Eye", "property": "scale", "keys": [[0, 1, 1, 1], [1, 1, 0, 1]]}]}]}]})");
    content.Write("templates/Face.json", R"({"name": "Face",
        "components": [{"type": "Animator", "controller": {"asset": "animator/blink"}}],
        "children": [{"name": "Eye"}]})");
    StartEngine(content.path());
    // The controller comes with the template, so the animator binds without the off and on used in
    // Animate, and Blink is current before a frame has run.
    SceneObject* face = Instantiate(*Content::Of(*engine).Template("Face"));
    ASSERT_NE(face, nullptr);
    auto* a = face->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentStateName(), "Blink");
    Frames(4, kDt);
    EXPECT_NEAR(face->transform().Find("Eye")->localScale().y, 0.5f, 1e-5f);
    EXPECT_EQ(Content::Of(*engine).LoadAsset("animator/blink"), a->controller.get());  // loaded once
}

// Guards the state names in the shipped controllers: renaming one fails here. Find gives an index,
// or a negative number when the layer has no such state.
TEST_F(ControllerFileTest, ShippedControllersLoad) {
    StartEngine(CRASHWAVE_CONTENT_DIR);
    auto* zombie = dynamic_cast<AnimatorController*>(Content::Of(*engine).LoadAsset("animator/zombie"));
    // Null when the asset is absent or of another type; stopping here keeps the lines below from
    // using it.
    ASSERT_NE(zombie, nullptr);
    for (const char* s : {"Idle", "Walking", "Attacking", "Dying", "Hit", "Standing Up"})
        EXPECT_GE(zombie->layers[0].Find(s), 0) << s;
    auto* rig = dynamic_cast<AnimatorController*>(Content::Of(*engine).LoadAsset("animator/camera_rig"));
    ASSERT_NE(rig, nullptr);
    EXPECT_GE(rig->layers[0].Find("Intro"), 0);
    EXPECT_GE(rig->layers[0].Find("CountDown"), 0);
    auto* toast = dynamic_cast<AnimatorController*>(Content::Of(*engine).LoadAsset("animator/toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_GE(toast->layers[0].Find("Show"), 0);
}

}  // namespace
}  // namespace cw
