/*
 * Runs the physics simulation inside a real engine and compares what it does with figures worked
 * out by hand. A test builds objects with the fixture's helpers, advances time with Steps, one
 * physics step per frame, and then reads poses, velocities, ray and sphere queries, or the
 * callbacks that a ContactProbe has recorded. Much of it pins down when a write from code counts:
 * queries see a moved transform or a changed layer at once, while body and shape settings wait for
 * the next step. The parameterized suites near the end repeat one such check over a table of
 * settings.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/content/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Counts what the physics step tells its object.
class ContactProbe : public Component {
public:
    int enters = 0, triggerEnters = 0, triggerStays = 0;
    // Copies, so that a test can examine a contact after the step that reported it has ended.
    std::vector<Collision> collisions;
    std::vector<std::string> triggerOthers;
    // These make the probe destroy or deactivate objects from inside a callback, while the physics
    // step is still handing out its reports.
    bool destroyOtherOnEnter = false, deactivateSelfOnEnter = false;

    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        collisions.push_back(c);
        if (destroyOtherOnEnter && c.gameObject) Destroy(c.gameObject.get());
        if (deactivateSelfOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        // The name is stored before the object may be destroyed below, so a test can still tell
        // who entered.
        triggerOthers.push_back(other.gameObject().name);
        if (destroyOtherOnEnter) Destroy(&other.gameObject());
        if (deactivateSelfOnEnter) gameObject().SetActive(false);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    static void Reflect(TypeBuilder<ContactProbe>&) {}
};

class PhysicsTest : public test::EngineTest {
protected:
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<ContactProbe>(types, "ContactProbe"); }
    // Fifty steps make one second, which is how the step counts below turn into times: Steps(75)
    // is 1.5 s. The stay counts rely on each frame running exactly one physics step.
    static constexpr float kStep = 0.02f;
    // One frame per physics step keeps counts exact.
    void Steps(int n) { Frames(n, kStep); }

    // A static plane of 100 x 100 m whose surface lies at y. It has no Rigidbody, so the
    // simulation does not move it and its contacts report no body.
    SceneObject* Ground(float y = 0) {
        SceneObject* g = Create("Ground");
        g->transform().SetPosition(Vec3(0, y, 0));
        g->AddComponent<PlaneCollider>()->size = Vec3(100, 1, 100);
        return g;
    }
    // A dynamic body with a box, by default a 1 m cube of 1 kg, so at rest its centre sits 0.5 m
    // above what carries it. It is subject to gravity unless the test turns that off.
    SceneObject* Box(const std::string& name, Vec3 pos, Vec3 size = Vec3(1), float mass = 1) {
        SceneObject* o = Create(name);
        o->transform().SetPosition(pos);
        o->AddComponent<Rigidbody>()->mass = mass;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // "Zone": a 2 m trigger box at the origin, heard by its probe. "Ball": a 0.5 m ball without gravity.
    BoxCollider* TriggerZone() {
        auto* box = Create("Zone")->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2);
        return box;
    }
    // With gravity off the ball keeps still, or keeps the velocity a test gives it, so its path
    // can be worked out as speed times time.
    Rigidbody* Ball(Vec3 pos) {
        SceneObject* ball = Create("Ball");
        ball->transform().SetPosition(pos);
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->useGravity = false;
        ball->AddComponent<SphereCollider>()->radius = 0.5f;
        return rb;
    }
    // Restarts the engine on a project file that names the layers. Call it before creating objects
    // or looking up a layer: both belong to the engine that is running at that moment.
    void SetLayers(const std::string& projectJson) {
        content.Write("project.json", projectJson);
        StartEngine(content.path());
    }
    test::TempContent content;
};

TEST_F(PhysicsTest, FallingBoxLandsOnGroundAndRests) {
    Ground();
    SceneObject* box = Box("Box", Vec3(0, 5, 0));
    // The 4.5 m fall takes just under 1 s (the square root of 2 * 4.5 / 9.81), which leaves about
    // 3 s for the box to settle and go to sleep.
    Steps(200);  // 4 s
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    auto* rb = box->GetComponent<Rigidbody>();
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(math::Angle(box->transform().up(), math::Up), 0.0f, 1.0f);
}

TEST_F(PhysicsTest, CompoundOfThreeCollidersMovesAsOneBody) {
    Ground();
    SceneObject* root = Create("Body");
    root->transform().SetPosition(Vec3(0, 3, 0));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 3;
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = Create("Part" + std::to_string(i), root);
        // The parts sit at x = -1, 0 and 1, a row 3 m wide that is balanced about the root, so an
        // even landing should neither tip it nor push it sideways.
        part->transform().SetLocalPosition(Vec3(i - 1.0f, 0, 0));
        part->AddComponent<BoxCollider>();
    }
    Steps(150);
    // Rests on its three unit boxes side by side: the root sits half a box above the ground.
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root->transform().position().x, 0.0f, 0.02f);
    // The children follow their body; they are not separate bodies.
    EXPECT_NEAR(root->transform().GetChild(2)->position().x, 1.0f, 0.03f);
    EXPECT_NEAR(math::Angle(root->transform().up(), math::Up), 0.0f, 1.0f);
}

TEST_F(PhysicsTest, ContactEnterReportedOncePerPairWithRelativeVelocityAndNormal) {
    Ground();
    SceneObject* ground = scene().Find("Ground");
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    SceneObject* box = Box("Box", Vec3(0, 3, 0));
    auto* probe = box->AddComponent<ContactProbe>();
    // The box lands after about 0.7 s of these 3 s and then lies on the ground, so a count of one
    // also shows that lasting contact is not reported as a new enter.
    Steps(150);
    ASSERT_EQ(probe->enters, 1);
    ASSERT_EQ(groundProbe->enters, 1);
    const Collision& c = probe->collisions[0];
    EXPECT_EQ(c.gameObject.get(), ground);
    EXPECT_EQ(c.collider.get(), ground->GetComponent<PlaneCollider>());
    // The ground is a bare collider, so the report names its object and collider but carries no
    // body.
    EXPECT_FALSE(c.rigidbody);
    // Fell 2.5 m: about 7 m/s downwards just before the step of impact; the ground moves up relative to it.
    EXPECT_GT(c.relativeVelocity.y, 5.5f);
    EXPECT_LT(c.relativeVelocity.y, 7.5f);
    ASSERT_FALSE(c.contacts.empty());
    for (auto& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground toward the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
    }
    // The same contact from the ground's side. Relative velocity is the other's velocity minus
    // one's own: about 0 - (-7) = 7 for the box and -7 - 0 = -7 for the ground, and the normal
    // turns round with it.
    const Collision& g = groundProbe->collisions[0];
    EXPECT_EQ(g.gameObject.get(), box);
    EXPECT_EQ(g.rigidbody.get(), box->GetComponent<Rigidbody>());
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, SideImpactNormalIsHorizontal) {
    SceneObject* a = Box("A", Vec3(-3, 0.5f, 0));
    SceneObject* b = Box("B", Vec3(3, 0.5f, 0));
    a->GetComponent<Rigidbody>()->useGravity = false;
    b->GetComponent<Rigidbody>()->useGravity = false;
    auto* pa = a->AddComponent<ContactProbe>();
    a->GetComponent<Rigidbody>()->SetVelocity(Vec3(10, 0, 0));
    // The facing sides are at x = -2.5 and 2.5, so A crosses 5 m at 10 m/s and hits at about step
    // 25 of 40.
    Steps(40);
    Collision* hit = nullptr;
    for (auto& c : pa->collisions)
        if (c.gameObject.get() == b) hit = &c;
    ASSERT_NE(hit, nullptr);
    // B is at rest, so this is 0 - 10. The tight tolerance shows that the velocity from before the
    // impact is reported, not the one left after it.
    EXPECT_NEAR(hit->relativeVelocity.x, -10.0f, 1e-3f);
    EXPECT_NEAR(hit->contacts[0].normal.x, -1.0f, 0.05f);  // pushes A back along -x
    EXPECT_NEAR(hit->contacts[0].normal.y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, CompoundReportsTheChildColliderThatTouched) {
    Ground();
    SceneObject* root = Create("Body");
    root->transform().SetPosition(Vec3(0, 2, 0));
    root->AddComponent<Rigidbody>();
    auto* probe = root->AddComponent<ContactProbe>();
    // Three children; the one that lands is neither the first nor the last.
    SceneObject* objs[3];
    ContactProbe* probes[3];
    const float heights[3] = {1, -1, 2};
    for (int i = 0; i < 3; ++i) {
        objs[i] = Create("Part" + std::to_string(i), root);
        // With the root at y = 2 and a radius of 0.4, the undersides are at 2.6, 0.6 and 3.6 m.
        // Part1 therefore lands first, after about 0.35 s, well within the 40 steps.
        objs[i]->transform().SetLocalPosition(Vec3(i * 0.1f, heights[i], 0));
        probes[i] = objs[i]->AddComponent<ContactProbe>();
        objs[i]->AddComponent<SphereCollider>()->radius = 0.4f;
    }
    Steps(40);
    // The body's object hears about its children's contacts; only the child that touched hears too.
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probes[0]->enters, 0);
    EXPECT_EQ(probes[1]->enters, 1);
    EXPECT_EQ(probes[2]->enters, 0);
    ASSERT_EQ(probe->collisions.size(), 1u);
    EXPECT_EQ(probe->collisions[0].collider->gameObject().name, "Ground");
    // The ground is told which child hit it.
    auto* groundProbe = scene().Find("Ground")->AddComponent<ContactProbe>();
    objs[1]->transform().SetLocalPosition(Vec3(0, 5, 0));  // lift the landed child out of the way
    Steps(60);
    // The ground's probe was added after the first landing, so its first report is of the next
    // part down. With Part1 lifted, Part0 is the lowest, about 2 m up, and needs roughly 0.65 s of
    // the 1.2 s given.
    ASSERT_GE(groundProbe->enters, 1);
    EXPECT_EQ(&groundProbe->collisions[0].collider->gameObject(), objs[0]);
}

TEST_F(PhysicsTest, TriggerEnterOnceAndStayEveryStep) {
    auto* probe = TriggerZone()->gameObject().AddComponent<ContactProbe>();
    // The ball starts 5 m out and clear of the zone, so the enter comes from its movement and not
    // from being created inside.
    Rigidbody* rb = Ball(Vec3(-5, 0, 0));
    SceneObject* ball = &rb->gameObject();
    rb->SetVelocity(Vec3(5, 0, 0));
    // Overlap while |x| < 1.5: 3 m at 5 m/s = 0.6 s = 30 steps (one either side for the edges).
    Steps(200);
    EXPECT_EQ(probe->triggerEnters, 1);
    EXPECT_NEAR(probe->triggerStays, 30, 1);
    EXPECT_EQ(probe->enters, 0);  // a trigger does not collide
    // From -5 at 5 m/s for 4 s gives 15: the zone did not slow the ball.
    EXPECT_NEAR(ball->transform().position().x, 15.0f, 0.1f);
    ASSERT_EQ(probe->triggerOthers.size(), 1u);
    EXPECT_EQ(probe->triggerOthers[0], "Ball");
}

// A pair that overlapped as a trigger pair has not touched yet: turned solid, it enters.
TEST_F(PhysicsTest, TriggerTurnedSolidWhileOverlappingEntersOnce) {
    BoxCollider* box = TriggerZone();
    auto* probe = box->gameObject().AddComponent<ContactProbe>();
    Ball(Vec3(0));
    Steps(5);
    EXPECT_EQ(probe->triggerEnters, 1);
    EXPECT_EQ(probe->enters, 0);
    // The ball rests at the centre of the box, so the next step finds a solid contact at once. The
    // earlier trigger enter must neither suppress this collision nor be counted again.
    box->isTrigger = false;
    Steps(5);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->triggerEnters, 1);
}

TEST_F(PhysicsTest, TriggerRidingOnAMovingBodyFollowsItAndIgnoresItsOwnBody) {
    SceneObject* carrier = Box("Carrier", Vec3(0, 0, 0));
    auto* body = carrier->GetComponent<Rigidbody>();
    body->useGravity = false;
    SceneObject* blade = Create("Blade", carrier);
    blade->transform().SetLocalPosition(Vec3(1, 0, 0));  // overlaps the carrier's own box
    blade->AddComponent<SphereCollider>()->isTrigger = true;
    auto* bladeProbe = blade->AddComponent<ContactProbe>();
    SceneObject* enemy = Create("Enemy");
    enemy->transform().SetPosition(Vec3(10, 0, 0));
    // Kinematic, so the enemy stays at x = 10 and the time of the meeting depends on the carrier
    // alone.
    enemy->AddComponent<Rigidbody>()->isKinematic = true;
    enemy->AddComponent<BoxCollider>();
    Steps(5);
    EXPECT_EQ(bladeProbe->triggerEnters, 0);  // its own body is not reported
    body->SetVelocity(Vec3(5, 0, 0));
    // The blade's front (x + 1.5) meets the enemy's face (9.5) after 1.6 s.
    Steps(75);
    EXPECT_EQ(bladeProbe->triggerEnters, 0);
    // After 75 moving steps the blade's front has come from 1.5 to 9.0, still short of 9.5; ten
    // more steps take it to 10.0.
    Steps(10);
    EXPECT_EQ(bladeProbe->triggerEnters, 1);
    ASSERT_EQ(bladeProbe->triggerOthers.size(), 1u);
    EXPECT_EQ(bladeProbe->triggerOthers[0], "Enemy");
}

TEST_F(PhysicsTest, TriggerOnTheMovingBodysOwnObjectFollowsIt) {
    SceneObject* carrier = Create("Carrier");
    auto* body = carrier->AddComponent<Rigidbody>();
    body->useGravity = false;
    // The only collider of this body is a trigger, so the body must move although it has no solid
    // shape.
    auto* sensor = carrier->AddComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = 0.5f;
    auto* probe = carrier->AddComponent<ContactProbe>();
    SceneObject* enemy = Create("Enemy");
    enemy->transform().SetPosition(Vec3(10, 0, 0));
    enemy->AddComponent<Rigidbody>()->isKinematic = true;
    enemy->AddComponent<BoxCollider>();
    Steps(2);
    body->SetVelocity(Vec3(5, 0, 0));
    // The sphere's front (x + 0.5) meets the enemy's face (9.5) after 1.8 s; only the simulation
    // moves the carrier.
    Steps(85);
    EXPECT_EQ(probe->triggerEnters, 0);
    // At 85 moving steps the front is at 0.5 + 8.5 = 9.0, and at 95 steps it is at 10.0, past the
    // enemy's face.
    Steps(10);
    EXPECT_EQ(probe->triggerEnters, 1);
}

// Which side of a pair hears of a contact first follows the order the colliders joined the world.
TEST_F(PhysicsTest, BothSidesOfAContactHearOfItInTheOrderTheyJoined) {
    for (const bool fallerFirst : {true, false}) {
        // A new engine for each round gives an empty world, so the joining order of the round
        // before cannot carry over.
        StartEngine();
        std::vector<std::string> heard;
        // Adds the object's name to a list shared by both sides, which records the order between
        // two probes that each probe's own counters cannot show.
        struct Recorder : ContactProbe {
            std::vector<std::string>* log = nullptr;
            void OnCollisionEnter(const Collision& c) override {
                ContactProbe::OnCollisionEnter(c);
                log->push_back(gameObject().name);
            }
        };
        // Objects join in the order of these calls. Both sides are boxes with a body, and the
        // floor is kinematic, so the rounds differ in nothing but that order.
        auto make = [&](const std::string& name, Vec3 pos, bool kinematic) {
            SceneObject* o = Box(name, pos);
            o->GetComponent<Rigidbody>()->isKinematic = kinematic;
            o->AddComponent<Recorder>()->log = &heard;
        };
        if (fallerFirst) make("Faller", Vec3(0, 3, 0), false);
        make("Floor", Vec3(0, 0, 0), true);
        if (!fallerFirst) make("Faller", Vec3(0, 3, 0), false);
        Steps(100);
        const std::vector<std::string> expected =
            fallerFirst ? std::vector<std::string>{"Faller", "Floor"} : std::vector<std::string>{"Floor", "Faller"};
        EXPECT_EQ(heard, expected) << (fallerFirst ? "faller first" : "floor first");
    }
}

TEST_F(PhysicsTest, TriggerSilentWhileDeactivatedAndEntersAgainAfter) {
    SceneObject* zone = Create("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* probe = zone->AddComponent<ContactProbe>();
    SceneObject* still = Create("Still");
    auto* rb = still->AddComponent<Rigidbody>();
    rb->useGravity = false;
    still->AddComponent<SphereCollider>();
    Steps(5);
    EXPECT_EQ(probe->triggerEnters, 1);
    // Five stays in five steps: the step that reports the enter reports a stay as well.
    EXPECT_EQ(probe->triggerStays, 5);
    still->SetActive(false);
    Steps(5);
    EXPECT_EQ(probe->triggerStays, 5);
    still->SetActive(true);
    Steps(2);
    // Coming back counts as a new overlap, so there is a second enter, and the two steps add two
    // stays to the five from before.
    EXPECT_EQ(probe->triggerEnters, 2);
    EXPECT_EQ(probe->triggerStays, 7);
    // The overlap itself goes on; disabling the probe only stops it from hearing.
    probe->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(probe->triggerStays, 7);
}

TEST_F(PhysicsTest, DisabledComponentAndInactiveObjectGetNothing) {
    Ground();
    SceneObject* box = Box("Box", Vec3(0, 1, 0));
    auto* probe = box->AddComponent<ContactProbe>();
    probe->SetEnabled(false);
    SceneObject* child = Create("Sleeper", box);
    auto* inactiveProbe = child->AddComponent<ContactProbe>();
    child->SetActive(false);
    // The box falls 0.5 m and lands after about 0.3 s, so a contact really does happen that the
    // probes must not hear of.
    Steps(60);
    EXPECT_EQ(probe->enters, 0);
    EXPECT_EQ(inactiveProbe->enters, 0);
}

TEST_F(PhysicsTest, DestroyAndDeactivateInsideCallbacksAreSafe) {
    SceneObject* ground = Ground();
    auto* gp = ground->AddComponent<ContactProbe>();
    gp->destroyOtherOnEnter = true;
    // All five start at the same height and land in the same step, so the ground's callback
    // destroys several objects while reports of that step are still being handed out. They stand 2
    // m apart and do not touch each other.
    for (int i = 0; i < 5; ++i) Box("Box" + std::to_string(i), Vec3(i * 2.0f, 1, 0));
    // Held by a Ref because the ground's probe destroys what lands on it, this box included; a
    // plain pointer could not be tested afterwards.
    Ref<SceneObject> deactivating(Box("Deactivating", Vec3(-3, 1, 0)));
    deactivating->AddComponent<ContactProbe>()->deactivateSelfOnEnter = true;
    SceneObject* zone = Create("Zone");
    zone->transform().SetPosition(Vec3(0, 10, 0));
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    zone->AddComponent<ContactProbe>()->destroyOtherOnEnter = true;
    // Starts at the centre of the zone, so it is destroyed from a trigger callback, where the
    // boxes above are destroyed from a collision callback.
    SceneObject* intruder = Box("Intruder", Vec3(0, 10, 0));
    Ref<SceneObject> intruderRef(intruder);
    Steps(60);
    EXPECT_EQ(scene().Find("Box0"), nullptr);
    EXPECT_EQ(scene().Find("Box4"), nullptr);
    EXPECT_FALSE(intruderRef);
    // Both outcomes are allowed, because the box deactivates itself and the ground asks for its
    // destruction over the same contact.
    EXPECT_TRUE(!deactivating || !deactivating->activeSelf());
    // The ground hit the deactivated box too; its deactivation left nothing dangling: nothing more is
    // reported and the box is no longer in the world.
    const int groundEnters = gp->enters;
    Steps(10);
    EXPECT_EQ(gp->enters, groundEnters);
    if (deactivating) {
        EXPECT_EQ(deactivating->GetComponent<ContactProbe>()->enters, 1);
        for (Collider* c : Physics::OverlapSphere(deactivating->transform().position(), 0.1f))
            EXPECT_NE(&c->gameObject(), deactivating.get());
    }
}

TEST_F(PhysicsTest, LayerMatrixStopsAPair) {
    SetLayers(
        R"({"scenes": ["Menu"], "layers": ["Default", "Ghost", "Solid"], "ignoreCollisions": [["Ghost", "Default"]]})");
    Ground();
    SceneObject* ghost = Box("Ghost", Vec3(0, 2, 0));
    // The layer is looked up by name and set before the first step, so the ghost never meets the
    // ground with its default layer.
    ghost->layer = LayerMask::NameToLayer(*engine, "Ghost");
    auto* probe = ghost->AddComponent<ContactProbe>();
    SceneObject* solid = Box("Solid", Vec3(3, 2, 0));
    solid->layer = LayerMask::NameToLayer(*engine, "Solid");
    Steps(100);
    EXPECT_EQ(probe->enters, 0);
    // Two seconds of free fall are about 19.6 m, so the limit of -5 leaves plenty of room.
    EXPECT_LT(ghost->transform().position().y, -5.0f);  // fell through the ground
    // Only the pair Ghost and Default is listed, so the Solid box still lands on the ground, which
    // is on the Default layer.
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByCodePushesAndIsNotPushed) {
    Ground();
    SceneObject* wall = Create("Wall");
    wall->transform().SetPosition(Vec3(-3, 1, 0));
    auto* krb = wall->AddComponent<Rigidbody>();
    krb->isKinematic = true;
    wall->AddComponent<BoxCollider>()->size = Vec3(1, 2, 4);
    SceneObject* box = Box("Box", Vec3(0, 0.5f, 0));
    auto* probe = box->AddComponent<ContactProbe>();
    // Lets the box settle on the ground before the wall sets off.
    Steps(20);
    for (int i = 0; i < 100; ++i) {  // 2 m/s along +x for 2 s: the wall's face ends at x = 1.5
        wall->transform().Translate(Vec3(0.04f, 0, 0), Space::World);
        Steps(1);
    }
    // 100 moves of 0.04 m from -3 give exactly 1: the box's resistance must not hold the wall
    // back, nor its weight shift it in height.
    EXPECT_NEAR(wall->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wall->transform().position().y, 1.0f, 1e-4f);
    EXPECT_GT(box->transform().position().x, 1.7f);  // pushed ahead of the wall (a step behind its face)
    ASSERT_GE(probe->enters, 1);
    Collision* hit = nullptr;
    // The box has also touched the ground, so the wall's report has to be picked out by its
    // object.
    for (auto& c : probe->collisions)
        if (c.gameObject.get() == wall) hit = &c;
    ASSERT_NE(hit, nullptr);
    // No velocity is ever set on the wall. The 2 m/s comes from its change of pose, 0.04 m per
    // 0.02 s step.
    EXPECT_NEAR(hit->relativeVelocity.x, 2.0f, 0.3f);
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByAHit) {
    SceneObject* piece = Create("Piece");
    piece->transform().SetPosition(Vec3(0, 1, 0));
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    piece->AddComponent<BoxCollider>();
    auto* probe = piece->AddComponent<ContactProbe>();
    SceneObject* ball = Box("Ball", Vec3(-4, 1, 0));
    ball->GetComponent<Rigidbody>()->useGravity = false;
    ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(10, 0, 0));
    // The ball's face has 3 m to cover at 10 m/s, so it hits after about 15 of these steps.
    Steps(60);
    // Compared exactly: the step must not write even a rounding error into the pose of a kinematic
    // body.
    EXPECT_EQ(piece->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(probe->enters, 1);
    // Released: it falls from then on.
    rb->SetKinematic(false);
    // In 0.6 s it falls about 1.8 m, from 1 to below 0, as there is no ground in this test.
    Steps(30);
    EXPECT_LT(piece->transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, FrozenRotationStaysUprightWhenHit) {
    Ground();
    SceneObject* pillar = Create("Pillar");
    pillar->transform().SetPosition(Vec3(0, 1, 0));
    auto* rb = pillar->AddComponent<Rigidbody>();
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
    pillar->AddComponent<CapsuleCollider>();
    SceneObject* ball = Create("Ball");
    // The hit comes 0.7 m above the pillar's centre and 0.3 m beside its axis, so without the
    // freeze it would both tip and twist the pillar.
    ball->transform().SetPosition(Vec3(-4, 1.7f, 0.3f));
    auto* brb = ball->AddComponent<Rigidbody>();
    brb->mass = 5;
    brb->useGravity = false;
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    brb->SetVelocity(Vec3(15, 0, 0));
    Steps(100);
    EXPECT_GT(pillar->transform().position().x, 0.5f);  // pushed
    EXPECT_NEAR(math::Angle(pillar->transform().up(), math::Up), 0.0f, 0.5f);
}

TEST_F(PhysicsTest, ExplosionPushesEachBodyOnceAndIgnoresStaticColliders) {
    SceneObject* body = Create("Three");
    body->transform().SetPosition(Vec3(3, 0, 0));
    auto* rb = body->AddComponent<Rigidbody>();
    rb->useGravity = false;
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = Create("Part" + std::to_string(i), body);
        // Three colliders under one body, at equal distances either side of its centre, so the
        // centre of mass stays at (3, 0, 0).
        part->transform().SetLocalPosition(Vec3(0, 0, i - 1.0f));
        part->AddComponent<BoxCollider>()->size = Vec3(0.5f);
    }
    SceneObject* single = Create("Single");
    single->transform().SetPosition(Vec3(-3, 0, 0));
    auto* rb2 = single->AddComponent<Rigidbody>();
    rb2->useGravity = false;
    single->AddComponent<BoxCollider>()->size = Vec3(0.5f);
    SceneObject* wall = Create("Wall");
    wall->transform().SetPosition(Vec3(0, 0, 4));
    wall->AddComponent<BoxCollider>();
    Frame(kStep);

    // What the explosion effect does: distinct bodies of the colliders in the sphere, each pushed once.
    const Vec3 centre(0);
    std::vector<Rigidbody*> bodies;
    auto hits = Physics::OverlapSphere(centre, 10);
    // Three parts, the single box and the wall. A sphere query returns colliders, not bodies,
    // hence the filtering that follows.
    EXPECT_EQ(hits.size(), 5u);
    for (Collider* c : hits)
        if (Rigidbody* b = c->attachedRigidbody(); b && std::find(bodies.begin(), bodies.end(), b) == bodies.end())
            bodies.push_back(b);
    // The three parts share one body, and the wall has none and drops out.
    ASSERT_EQ(bodies.size(), 2u);
    // The upward value of 1 treats the blast as if it came from 1 m below the centre, which turns
    // the direction (3, 0, 0) into (3, 1, 0). The loss of strength, 1 - 3 / 10, still uses the 3 m
    // from the given centre to the middle of the body.
    for (Rigidbody* b : bodies) b->AddExplosionForce(4, centre, 10, 1, ForceMode::Impulse);
    // 1 kg at 3 m of a 10 m radius: 4 * 0.7 = 2.8 N s, along (3, 1, 0) normalised.
    const Vec3 expected = glm::normalize(Vec3(3, 1, 0)) * 2.8f;
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f);
    EXPECT_NEAR(rb2->velocity().x, -expected.x, 1e-3f);
    // Outside the radius: nothing.
    rb->SetVelocity(Vec3(0));
    // The body is 17 m from this centre, beyond the radius of 10, so its velocity must stay
    // exactly zero.
    rb->AddExplosionForce(4, Vec3(20, 0, 0), 10, 1, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), Vec3(0));
}

TEST_F(PhysicsTest, OverlapSphereByMask) {
    SetLayers(R"({"scenes": ["Menu"], "layers": ["Default", "Enemy", "Prop"]})");
    SceneObject* enemy = Create("Enemy");
    enemy->layer = LayerMask::NameToLayer(*engine, "Enemy");
    enemy->transform().SetPosition(Vec3(2, 0, 0));
    enemy->AddComponent<SphereCollider>();
    SceneObject* prop = Create("Prop");
    prop->layer = LayerMask::NameToLayer(*engine, "Prop");
    prop->transform().SetPosition(Vec3(-2, 0, 0));
    prop->AddComponent<BoxCollider>();
    // On the same layer as the enemy but 20 m away, so the masked query must still go by distance.
    SceneObject* far = Create("Far");
    far->layer = LayerMask::NameToLayer(*engine, "Enemy");
    far->transform().SetPosition(Vec3(20, 0, 0));
    far->AddComponent<SphereCollider>();

    auto all = Physics::OverlapSphere(Vec3(0), 3);
    EXPECT_EQ(all.size(), 2u);
    auto enemies = Physics::OverlapSphere(Vec3(0), 3, LayerMask::GetMask(*engine, {"Enemy"}));
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(&enemies[0]->gameObject(), enemy);
    // The mask is wrapped in a LayerMask here, while the query above passes the result of GetMask
    // directly; both forms must work.
    LayerMask props{LayerMask::GetMask(*engine, {"Prop"})};
    auto found = Physics::OverlapSphere(Vec3(0), 3, props);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), prop);
    // Edge: the sphere reaches just past the box face at x = -1.5.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1.45f).size(), 0u);
    // The enemy's sphere also begins 1.5 m from the origin, on the other side, so a radius of 1.45
    // meets neither collider and 1.55 meets both.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1.55f).size(), 2u);
    // Moved by code since the last step: queries see the new pose.
    prop->transform().SetPosition(Vec3(-50, 0, 0));
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 3).size(), 1u);
}

TEST_F(PhysicsTest, RaycastNearestHitByMaskAndTriggers) {
    SetLayers(R"({"scenes": ["Menu"], "layers": ["Default", "Enemy"]})");
    SceneObject* near = Create("Near");
    near->layer = LayerMask::NameToLayer(*engine, "Enemy");
    near->transform().SetPosition(Vec3(0, 0, 5));
    near->AddComponent<BoxCollider>();
    SceneObject* far = Create("Far");
    far->transform().SetPosition(Vec3(0, 0, 10));
    far->AddComponent<BoxCollider>();
    SceneObject* trig = Create("Trigger");
    trig->transform().SetPosition(Vec3(0, 0, 2));
    trig->AddComponent<SphereCollider>()->isTrigger = true;

    RaycastHit hit;
    // The trigger at z = 2 is nearer, but a ray passes through triggers unless the last argument
    // asks for them. The first solid face is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, Physics::AllLayers, hit));
    EXPECT_EQ(&hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The near box is outside the mask, so the ray goes on through it to the one behind.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Default"}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), far);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, Physics::AllLayers, hit, true));
    EXPECT_EQ(&hit.collider->gameObject(), trig);
    // The length of 4 ends before the face at 4.5, so nothing is hit.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), math::Forward, 4, Physics::AllLayers, hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), -math::Forward, 100, Physics::AllLayers, hit));
}

// One body, its colliders on two layers: the mask picks among them, and a layer changed since
// the last step counts at once.
TEST_F(PhysicsTest, RaycastByMaskPicksAmongOneBodysColliders) {
    SetLayers(R"({"scenes": ["Menu"], "layers": ["Default", "Enemy", "Prop"]})");
    SceneObject* body = Create("Body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* front = Create("Front", body);
    front->layer = LayerMask::NameToLayer(*engine, "Enemy");
    front->transform().SetLocalPosition(Vec3(0, 0, 5));
    front->AddComponent<BoxCollider>();
    SceneObject* back = Create("Back", body);
    // This part keeps the Default layer, so the two colliders of the body answer to different
    // masks.
    back->transform().SetLocalPosition(Vec3(0, 0, 10));
    back->AddComponent<BoxCollider>();
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Enemy"}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), front);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Default"}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), back);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // Nothing is on Prop yet, so this misses. After the layer is rewritten below, the same ray
    // hits without a step in between, and the old layer stops matching.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Prop"}), hit));
    back->layer = LayerMask::NameToLayer(*engine, "Prop");
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Prop"}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), back);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), math::Forward, 100, LayerMask::GetMask(*engine, {"Default"}), hit));
}

TEST_F(PhysicsTest, ReparentingMovesAColliderBetweenBodies) {
    Ground();
    SceneObject* a = Create("A");
    a->transform().SetPosition(Vec3(0, 0.5f, 0));
    a->AddComponent<Rigidbody>();
    SceneObject* part = Create("Part", a);
    part->AddComponent<BoxCollider>();
    SceneObject* b = Create("B");
    b->transform().SetPosition(Vec3(5, 3, 0));
    b->AddComponent<Rigidbody>();
    // On its own this sphere would let B rest at 0.25 m, so the 0.5 m expected at the end can only
    // come from the box that B takes over.
    b->AddComponent<SphereCollider>()->radius = 0.25f;
    Steps(10);
    // A loses its only collider and falls through the ground; B gains a box.
    part->transform().SetParent(&b->transform(), false);
    // The part keeps its local pose under the new parent and so sits at B's centre. A, without a
    // collider, is in free fall for these 2 s.
    Steps(100);
    EXPECT_LT(a->transform().position().y, -3.0f);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, BoundsOfShapes) {
    SceneObject* o = Create("O");
    o->transform().SetPosition(Vec3(1, 2, 3));
    o->transform().SetLocalScale(Vec3(2));
    auto* box = o->AddComponent<BoxCollider>();
    box->size = Vec3(1, 2, 3);
    box->center = Vec3(0, 1, 0);
    Bounds b = box->bounds();
    // The scale of 2 applies to the collider's offset as well as to its size: 2 + 1 * 2 = 4 for
    // the centre, and (2, 4, 6) for the size.
    EXPECT_NEAR(b.center.y, 4.0f, 1e-5f);
    EXPECT_NEAR(b.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size.z, 6.0f, 1e-5f);
    // A quarter turn about y swaps the extents along x and z, because bounds follow the world
    // axes.
    o->transform().SetRotation(math::Euler(0, 90, 0));
    b = box->bounds();
    EXPECT_NEAR(b.size.x, 6.0f, 1e-4f);
    EXPECT_NEAR(b.size.z, 2.0f, 1e-4f);
    auto* sphere = Create("S")->AddComponent<SphereCollider>();
    sphere->radius = 2;
    EXPECT_EQ(sphere->bounds().size, Vec3(4));
    auto* cap = Create("C")->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    // The height includes the round ends: the capsule is 3 m tall in all, not 3 m plus two radii.
    cap->height = 3;
    EXPECT_NEAR(cap->bounds().size.y, 3.0f, 1e-5f);
    EXPECT_NEAR(cap->bounds().size.x, 1.0f, 1e-5f);

    // Bounds takes a centre and a full size, so this spans -1 to 1 on each axis. A point exactly
    // on the corner counts as inside.
    Bounds area(Vec3(0), Vec3(2));
    EXPECT_TRUE(area.Contains(Vec3(1, 1, 1)));
    EXPECT_FALSE(area.Contains(Vec3(1.01f, 0, 0)));
    // The other box spans 1 to 2 along x and only touches at x = 1, which counts as intersecting.
    // The next one starts at 2.5 and is clear of it.
    EXPECT_TRUE(area.Intersects(Bounds(Vec3(1.5f, 0, 0), Vec3(1))));
    EXPECT_FALSE(area.Intersects(Bounds(Vec3(3, 0, 0), Vec3(1))));
    // Only the side facing the point grows: the maximum moves to 3 and the minimum stays at -1.
    area.Encapsulate(Vec3(3, 0, 0));
    EXPECT_EQ(area.max().x, 3.0f);
    EXPECT_EQ(area.min().x, -1.0f);
}

TEST_F(PhysicsTest, ForceModes) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s, 2 kg body, input 10 along x
    };
    // Force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration leaves
    // out the mass, Impulse leaves out the time, and VelocityChange leaves out both.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SceneObject* o = Create("O");
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        o->AddComponent<SphereCollider>();
        rb->AddForce(Vec3(10, 0, 0), c.mode);
        Frame(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // The extra frame lets the destruction take effect, so the next body, made at the same
        // spot, does not collide with this one.
        Destroy(o);
        Frame(kStep);
    }
}

TEST_F(PhysicsTest, LayerChangedAtRunTimeRefiltersPairs) {
    SetLayers(R"({"scenes": ["Menu"], "layers": ["Default", "Ghost"], "ignoreCollisions": [["Ghost", "Default"]]})");
    SceneObject* ground = Ground();
    SceneObject* box = Box("Box", Vec3(0, 0.5f, 0));
    Steps(20);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    box->layer = LayerMask::NameToLayer(*engine, "Ghost");
    // A box at rest may have gone to sleep, and a sleeping body would stay where it is instead of
    // falling.
    box->GetComponent<Rigidbody>()->WakeUp();
    Steps(20);
    EXPECT_LT(box->transform().position().y, 0.0f);  // falls through now
    // And the other way round, on the static side.
    SceneObject* box2 = Box("Box2", Vec3(5, 0.5f, 0));
    box2->layer = LayerMask::NameToLayer(*engine, "Ghost");
    // Ghost ignores only Default, so once the ground is a ghost too, the two collide and the box
    // stays up.
    ground->layer = LayerMask::NameToLayer(*engine, "Ghost");
    Steps(20);
    EXPECT_NEAR(box2->transform().position().y, 0.5f, 0.03f);
}

// A layer written to the object of a body's collider (a child of the body's object) decides its
// pairs from the next step, however it got there; a box on the ground falls through it or stays.
struct ColliderLayerCase {
    const char* name;
    std::function<void(SceneObject& part, int ghost)> write;
    bool fallsThrough;
};
// Lets the test framework print the case by its name instead of its raw bytes.
void PrintTo(const ColliderLayerCase& c, std::ostream* os) { *os << c.name; }

class PhysicsColliderLayerTest : public PhysicsTest, public ::testing::WithParamInterface<ColliderLayerCase> {};

TEST_P(PhysicsColliderLayerTest, DecidesItsPairsFromTheNextStep) {
    SetLayers(R"({"scenes": ["Menu"], "layers": ["Default", "Ghost"], "ignoreCollisions": [["Ghost", "Default"]]})");
    Ground();
    SceneObject* body = Create("Body");
    body->transform().SetPosition(Vec3(0, 0.5f, 0));
    auto* rb = body->AddComponent<Rigidbody>();
    SceneObject* part = Create("Part", body);
    // The collider sits on the child, so the layer that counts is the child's and not that of the
    // object carrying the Rigidbody.
    part->AddComponent<BoxCollider>();
    Steps(20);
    // An assertion that stops the test: unless the box rests on the ground first, falling or
    // staying afterwards would prove nothing.
    ASSERT_NEAR(body->transform().position().y, 0.5f, 0.03f);
    GetParam().write(*part, LayerMask::NameToLayer(*engine, "Ghost"));
    // Without this a body that has fallen asleep might not move, whatever its new layer.
    rb->WakeUp();
    Steps(20);
    if (GetParam().fallsThrough)
        EXPECT_LT(body->transform().position().y, 0.0f);
    else
        EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
}

// The cases differ in when the layer is written: on a live collider, on one that is switched off
// for the moment, and written and taken back before a step has run.
INSTANTIATE_TEST_SUITE_P(
    Written, PhysicsColliderLayerTest,
    ::testing::Values(ColliderLayerCase{"WhileTheColliderIsOn", [](SceneObject& part, int ghost) { part.layer = ghost; },
                                        true},
                      ColliderLayerCase{"WhileTheColliderIsOff",
                                        [](SceneObject& part, int ghost) {
                                            auto* box = part.GetComponent<BoxCollider>();
                                            box->SetEnabled(false);
                                            // Written while the collider is out of the world, so
                                            // switching it on again must pick up the new layer.
                                            part.layer = ghost;
                                            box->SetEnabled(true);
                                        },
                                        true},
                      ColliderLayerCase{"AndBackBeforeTheStep",
                                        [](SceneObject& part, int ghost) {
                                            part.layer = ghost;
                                            // Layer 0 is Default, which the body had at the start.
                                            // Only the value in place when the step runs counts,
                                            // so the box stays up.
                                            part.layer = 0;
                                        },
                                        false}),
    [](const auto& info) { return test::CaseName(info.param.name); });

// A body setting written by code on a live body takes effect at the next step: a ball at rest
// without gravity gets the write, one step runs, then `measure` acts on it and reads the result.
struct BodySettingCase {
    const char* name;
    std::function<void(Rigidbody&)> write;
    // May act on the body before reading it, for example by applying an impulse whose effect
    // depends on the setting.
    std::function<float(Rigidbody&)> measure;
    float expected;  // the default settings give something else
};
void PrintTo(const BodySettingCase& c, std::ostream* os) { *os << c.name; }

class PhysicsBodySettingTest : public PhysicsTest, public ::testing::WithParamInterface<BodySettingCase> {};

TEST_P(PhysicsBodySettingTest, TakesEffectAtTheNextStep) {
    Rigidbody* rb = Ball(Vec3(0));
    // The body must already be in the simulation with its default settings, so that the write
    // changes a live body rather than a new one.
    Steps(2);
    GetParam().write(*rb);
    Steps(1);
    EXPECT_NEAR(GetParam().measure(*rb), GetParam().expected, 2e-3f);
}

// Each expected value follows from one step of 0.02 s. Gravity, for instance, adds -9.81 * 0.02,
// about -0.196 m/s.
INSTANTIATE_TEST_SUITE_P(
    Written, PhysicsBodySettingTest,
    ::testing::Values(
        BodySettingCase{"Mass", [](Rigidbody& rb) { rb.mass = 4; },
                        [](Rigidbody& rb) {
                            // The impulse of 8 on 4 kg gives 2 m/s; the default mass of 1 kg would
                            // give 8.
                            rb.AddForce(Vec3(8, 0, 0), ForceMode::Impulse);
                            return rb.velocity().x;
                        },
                        2},
        BodySettingCase{"Drag",
                        [](Rigidbody& rb) {
                            // Drag divides the speed by 1 + drag * step: 1 / (1 + 10 * 0.02) = 1 /
                            // 1.2, about 0.83.
                            rb.drag = 10;
                            rb.SetVelocity(Vec3(1, 0, 0));
                        },
                        [](Rigidbody& rb) { return rb.velocity().x; }, 1 / 1.2f},
        BodySettingCase{"AngularDrag",
                        [](Rigidbody& rb) {
                            // The same formula as for drag, applied to the spin.
                            rb.angularDrag = 10;
                            rb.SetAngularVelocity(Vec3(0, 1, 0));
                        },
                        [](Rigidbody& rb) { return rb.angularVelocity().y; }, 1 / 1.2f},
        BodySettingCase{"UseGravity", [](Rigidbody& rb) { rb.useGravity = true; },
                        [](Rigidbody& rb) { return rb.velocity().y; }, -9.81f * 0.02f},
        BodySettingCase{"IsKinematic",
                        [](Rigidbody& rb) {
                            // The velocity is set while the body is still dynamic. Had it stayed
                            // so, the step would have carried it 5 * 0.02 = 0.1 m.
                            rb.SetVelocity(Vec3(5, 0, 0));
                            rb.isKinematic = true;
                        },
                        [](Rigidbody& rb) { return rb.transform().position().x; }, 0},
        BodySettingCase{"FreezeRotation",
                        [](Rigidbody& rb) { rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true; },
                        [](Rigidbody& rb) {
                            // Frozen axes must take up none of the torque, so the spin stays at 0.
                            rb.AddTorque(Vec3(0, 5, 0), ForceMode::Impulse);
                            return rb.angularVelocity().y;
                        },
                        0},
        // Turning about a centre of mass 1 m aside carries the object round it.
        BodySettingCase{"CenterOfMass",
                        [](Rigidbody& rb) {
                            rb.centerOfMass = Vec3(1, 0, 0);
                            // At 1 rad/s and 1 m from the centre of mass, the object's origin
                            // travels 1 * 1 * 0.02 = 0.02 m in the step. With the centre at its
                            // own origin it would stay in place.
                            rb.SetAngularVelocity(Vec3(0, 1, 0));
                        },
                        [](Rigidbody& rb) { return glm::length(rb.transform().position()); }, 0.02f}),
    [](const auto& info) { return test::CaseName(info.param.name); });

// A shape setting written by code takes effect at the next step, on a static collider and on a
// body's: a ray from 5 m away still meets the old shape before the step and the new one after.
struct ShapeSettingCase {
    const char* name;
    // Adds the collider with its starting shape and returns it, so that write can change the same
    // one later.
    std::function<Collider*(SceneObject&)> add;
    std::function<void(Collider&)> write;
    float before, after;  // the ray's distance to the collider, -1 when it misses
};
void PrintTo(const ShapeSettingCase& c, std::ostream* os) { *os << c.name; }

class PhysicsShapeSettingTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeSettingCase> {};

TEST_P(PhysicsShapeSettingTest, TakesEffectAtTheNextStep) {
    // Casts along +z from 5 m in front of the shape's object, so the distance is 5 minus the reach
    // of the shape towards the ray. Triggers are left out, which makes a collider turned trigger a
    // miss.
    auto distance = [](float z) {
        RaycastHit hit;
        return Physics::Raycast(Vec3(0, 0, z - 5), math::Forward, 20, Physics::AllLayers, hit, false) ? hit.distance
                                                                                                   : -1.0f;
    };
    for (const bool onBody : {false, true}) {
        SCOPED_TRACE(onBody ? "on a body" : "static");
        // The static shape of the first round stays at z = 0. The second ray starts at z = 15 and
        // points away from it, so the two rounds do not disturb each other.
        const float z = onBody ? 20 : 0;
        SceneObject* o = Create("Shape");
        o->transform().SetPosition(Vec3(0, 0, z));
        if (onBody) o->AddComponent<Rigidbody>()->useGravity = false;
        Collider* c = GetParam().add(*o);
        Steps(2);
        EXPECT_NEAR(distance(z), GetParam().before, 5e-3f);
        GetParam().write(*c);
        // The write is already in the field, but the query still answers from the shape that the
        // last step used.
        EXPECT_NEAR(distance(z), GetParam().before, 5e-3f);
        Steps(1);
        EXPECT_NEAR(distance(z), GetParam().after, 5e-3f);
    }
}

// Direction 1 stands the capsule along y, so the ray meets its side at the radius; direction 2
// lays it along z, so the ray meets an end at half the height.
Collider* AddCapsule(SceneObject& o, int direction, float height) {
    auto* c = o.AddComponent<CapsuleCollider>();
    c->direction = direction;
    c->height = height;
    return c;
}

// The distances follow from the 5 m start. A box of 1 m reaches 0.5, giving 4.5, and one of 3 m
// reaches 1.5, giving 3.5. A capsule along z gives 5 - 2 / 2 = 4 and then 5 - 6 / 2 = 2. Moving a
// box's centre to -1 brings its face 1 m nearer.
INSTANTIATE_TEST_SUITE_P(
    Written, PhysicsShapeSettingTest,
    ::testing::Values(
        ShapeSettingCase{"BoxSize", [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); },
                         [](Collider& c) { static_cast<BoxCollider&>(c).size = Vec3(3); }, 4.5f, 3.5f},
        ShapeSettingCase{"SphereRadius", [](SceneObject& o) -> Collider* { return o.AddComponent<SphereCollider>(); },
                         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 1.5f; }, 4.5f, 3.5f},
        ShapeSettingCase{"CapsuleRadius", [](SceneObject& o) { return AddCapsule(o, 1, 2); },
                         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1; }, 4.5f, 4.0f},
        ShapeSettingCase{"CapsuleHeight", [](SceneObject& o) { return AddCapsule(o, 2, 2); },
                         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 6; }, 4.0f, 2.0f},
        ShapeSettingCase{"CapsuleDirection", [](SceneObject& o) { return AddCapsule(o, 1, 4); },
                         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 2; }, 4.5f, 3.0f},
        ShapeSettingCase{"Center", [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); },
                         [](Collider& c) { c.center = Vec3(0, 0, -1); }, 4.5f, 3.5f},
        ShapeSettingCase{"IsTrigger", [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); },
                         [](Collider& c) { c.isTrigger = true; }, 4.5f, -1}),
    [](const auto& info) { return test::CaseName(info.param.name); });

// A sleep asked for before the body's first step holds: taking over its first pose does not wake it.
TEST_F(PhysicsTest, SleepAskedBeforeTheFirstStepHolds) {
    SceneObject* box = Box("Box", Vec3(0, 5, 0));
    box->GetComponent<Rigidbody>()->Sleep();
    Steps(5);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Awake, the box would have dropped about 6 cm in these five steps, far more than the
    // tolerance.
    EXPECT_NEAR(box->transform().position().y, 5.0f, 1e-5f);
}

TEST_F(PhysicsTest, DisablingAColliderTakesItOutOfItsBody) {
    Ground();
    SceneObject* root = Create("Body");
    root->transform().SetPosition(Vec3(0, 1, 0));
    root->AddComponent<Rigidbody>();
    SceneObject* leg = Create("Leg", root);
    // The leg reaches from the root down to 1 m below it, so the root stands at 1 m. The sphere on
    // the root reaches only 0.25 m down and carries nothing while the leg is there.
    leg->transform().SetLocalPosition(Vec3(0, -0.5f, 0));
    auto* legBox = leg->AddComponent<BoxCollider>();
    root->AddComponent<SphereCollider>()->radius = 0.25f;
    Steps(50);
    EXPECT_NEAR(root->transform().position().y, 1.0f, 0.05f);  // stands on its leg
    legBox->SetEnabled(false);
    Steps(50);
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);  // down on the sphere
    legBox->SetEnabled(true);                                   // overlaps the ground now and is pushed out
    Steps(100);
    EXPECT_GT(root->transform().position().y, 0.9f);
    // Destroying the object must take its collider out of the body just as disabling it did, so
    // the root comes down on the sphere again.
    Destroy(leg);
    Steps(60);
    EXPECT_NEAR(root->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenItsSupportGoes) {
    Ground(-5);
    SceneObject* shelf = Create("Shelf");
    shelf->AddComponent<BoxCollider>()->size = Vec3(4, 0.2f, 4);
    // The shelf's top is at 0.1, so the box rests at 0.6; starting 1 cm higher lets it land almost
    // at once and fall asleep.
    SceneObject* box = Box("Box", Vec3(0, 0.61f, 0));
    Steps(200);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Nothing wakes the box from code: losing what carries it has to do that, or it would hang in
    // the air. It then lands on the ground at -5, which puts its centre at -4.5.
    shelf->SetActive(false);
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, -4.5f, 0.05f);
}

TEST_F(PhysicsTest, PosesSetByCodeRightAfterAStepAreTakenOver) {
    SceneObject* box = Box("Box", Vec3(0, 5, 0));
    SceneObject* child = Create("Child", box);
    auto* childBox = child->AddComponent<SphereCollider>();
    Steps(3);
    // Nothing reads the poses between the step's write-back and these moves.
    box->transform().SetPosition(Vec3(10, 5, 0));
    Steps(1);
    EXPECT_NEAR(box->transform().position().x, 10.0f, 1e-4f);
    // Moves a collider relative to its body, where the move above shifted the whole body.
    child->transform().SetLocalPosition(Vec3(0, 0, 3));
    Steps(1);
    EXPECT_NEAR(childBox->bounds().center.z, 3.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(box->transform().position() + Vec3(0, 0, 10), -math::Forward, 20, Physics::AllLayers, hit));
    // The ray comes from z = 10 towards the body, so it reaches the child's sphere, whose near
    // side is at 3 + 0.5, before the box's own face at 0.5.
    EXPECT_EQ(hit.collider, childBox);
    EXPECT_NEAR(hit.point.z, 3.5f, 0.01f);
}

TEST_F(PhysicsTest, QueriesBetweenStepsSeeWhatCodeMovedSince) {
    SceneObject* box = Box("Box", Vec3(0, 0, 5));
    box->GetComponent<Rigidbody>()->useGravity = false;
    Steps(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 20, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 20, Physics::AllLayers, hit));  // nothing moved
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // No step runs between here and the end of the test, so the later answers can only come from
    // poses the query picks up itself.
    box->transform().SetPosition(Vec3(0, 0, 8));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), math::Forward, 20, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    box->transform().SetPosition(Vec3(0, 0, 30));
    // The box was at z = 8 a moment ago; its old place must be empty as well as its new one
    // filled.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 8), 1).empty());
}

// Between steps a query sees what code moved, however few or many of the world's colliders moved:
// a row of static boxes and a row of kinematic ones, some of each moved 10 m along.
struct MovedCase {
    const char* name;
    int moved;  // of each row of 20
};
void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }

class PhysicsMovedTest : public PhysicsTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(PhysicsMovedTest, QueriesSeeWhatCodeMovedAmongStillOnes) {
    constexpr int kRow = 20;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < kRow; ++i) {
        SceneObject* still = Create("Static" + std::to_string(i));
        // Boxes in a row are 3 m apart and 1 m wide, so a ray or a small sphere aimed at one
        // cannot meet its neighbour.
        still->transform().SetPosition(Vec3(i * 3.0f, 0, 5));
        still->AddComponent<BoxCollider>();
        boxes.push_back(still);
        SceneObject* body = Box("Kinematic" + std::to_string(i), Vec3(i * 3.0f, 0, -5));
        body->GetComponent<Rigidbody>()->isKinematic = true;
        boxes.push_back(body);
    }
    Steps(2);
    const int moved = GetParam().moved;
    // Static and kinematic boxes alternate in the list, so the first 2 * moved entries are that
    // many of each row.
    for (int i = 0; i < 2 * moved; ++i) boxes[i]->transform().Translate(Vec3(0, 10, 0), Space::World);
    for (int i = 0; i < 2 * kRow; ++i) {
        const Vec3 at = boxes[i]->transform().position();
        RaycastHit hit;
        // Cast from 5 m above the centre, the ray meets the top face after 4.5 m, whether or not
        // the box has moved.
        ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 5, 0), -math::Up, 10, Physics::AllLayers, hit)) << i;
        EXPECT_EQ(&hit.collider->gameObject(), boxes[i]) << i;
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << i;
        const bool wasMoved = i < 2 * moved;
        // For a moved box the sphere is put 10 m lower, at the place it left, which must be empty;
        // for a still one it is put on the box itself and must find it.
        EXPECT_EQ(Physics::OverlapSphere(wasMoved ? at - Vec3(0, 10, 0) : at, 0.3f).empty(), wasMoved) << i;
    }
}

// None, a few and most of the boxes moved, as the answers must not depend on how much there is to
// bring up to date.
INSTANTIATE_TEST_SUITE_P(Moved, PhysicsMovedTest,
                         ::testing::Values(MovedCase{"None", 0}, MovedCase{"OneOfEach", 1},
                                           MovedCase{"MostOfThem", 15}),
                         [](const auto& info) { return test::CaseName(info.param.name); });

// The answer is kept between calls: bodies switched, added, removed or moved above must be seen.
TEST_F(PhysicsTest, AttachedRigidbodyFollowsTheBodiesAbove) {
    SceneObject* outer = Create("Outer");
    auto* outerBody = outer->AddComponent<Rigidbody>();
    // The part hangs two levels below the outer body, so the search has to pass through an object
    // that has no body at first.
    SceneObject* inner = Create("Inner", outer);
    auto* collider = Create("Part", inner)->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);
    auto* innerBody = inner->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), innerBody);
    // A disabled body is passed over and the search goes on to the next one above. No step runs in
    // this test, so each change must show in the very next call.
    innerBody->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);
    innerBody->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), innerBody);
    scene().DestroyComponentNow(*innerBody);
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);
    // Cut loose from the outer object and with its own body gone, the part has nothing above it to
    // belong to.
    inner->transform().SetParent(nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

// A collider below an object of its own body that has none moves with that object.
TEST_F(PhysicsTest, ColliderBelowAMovedObjectWithoutOneFollowsIt) {
    SceneObject* box = Box("Box", Vec3(0, 0, 0));
    box->GetComponent<Rigidbody>()->isKinematic = true;
    SceneObject* arm = Create("Arm", box);
    SceneObject* hand = Create("Hand", arm);
    hand->AddComponent<SphereCollider>()->radius = 0.5f;
    hand->transform().SetLocalPosition(Vec3(0, 0, 3));
    Steps(2);
    // The arm has neither a collider nor a body, so its move must be noticed through the hand
    // below it, which goes from (0, 0, 3) to (4, 0, 3).
    arm->transform().SetLocalPosition(Vec3(4, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(4, 5, 3), -math::Up, 10, Physics::AllLayers, hit));
    EXPECT_EQ(&hit.collider->gameObject(), hand);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// A body below a simulated one is carried by the simulation's write-back, not by code.
TEST_F(PhysicsTest, BodyBelowAMovingBodyFollowsItsCarrier) {
    SceneObject* carrier = Box("Carrier", Vec3(0, 0, 0));
    auto* body = carrier->GetComponent<Rigidbody>();
    body->useGravity = false;
    SceneObject* rider = Create("Rider", carrier);
    // The rider is 3 m up, clear of the carrier's box, so it is carried by its place in the
    // hierarchy and not by contact.
    rider->transform().SetLocalPosition(Vec3(0, 3, 0));
    rider->AddComponent<Rigidbody>()->isKinematic = true;
    rider->AddComponent<BoxCollider>();
    Steps(2);
    body->SetVelocity(Vec3(5, 0, 0));
    Steps(50);  // 1 s: the carrier is near x = 5
    const float x = carrier->transform().position().x;
    EXPECT_NEAR(x, 5, 0.2f);
    RaycastHit hit;
    // The rider's pose has not been written by code, yet the query must find it above the carrier.
    // Its top is at 3 + 0.5 = 3.5, and the ray from above meets it before the carrier.
    ASSERT_TRUE(Physics::Raycast(Vec3(x, 10, 0), -math::Up, 20, Physics::AllLayers, hit));
    EXPECT_EQ(&hit.collider->gameObject(), rider);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, SceneReplacementReleasesEverything) {
    Ground();
    for (int i = 0; i < 5; ++i) Box("Box" + std::to_string(i), Vec3(i * 2.0f, 1, 0))->AddComponent<ContactProbe>();
    SceneObject* zone = Create("Zone");
    zone->AddComponent<SphereCollider>()->isTrigger = true;
    Steps(10);
    // The old scene goes with dynamic bodies, a static plane and a trigger still in the world and
    // contacts under way.
    engine->ReplaceScene(std::make_unique<Scene>(engine, "Next", 1, true));
    Steps(5);
    // The sphere is wide enough to reach each object the old scene held, so a collider left behind
    // would show up here.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 100).size(), 0u);
    // The world must still work afterwards: new objects in the next scene fall and land as in a
    // fresh engine.
    SceneObject* box = Box("Again", Vec3(0, 3, 0));
    Ground();
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace cw
