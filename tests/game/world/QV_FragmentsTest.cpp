/*
 * Checks that a breakable's piece hangs frozen as a kinematic body until something hits it hard
 * enough, and then stays free. Most cases hand OnCollisionEnter a made-up contact, which allows
 * exact speeds around the limit; the last test gets its contact from the physics engine.
 */
#include "game/world/QV_Fragments.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_FragmentsTest : public test::EngineTest {
protected:
    void SetUp() override { StartEngine(CRASHWAVE_CONTENT_DIR); }
    QV_Fragments* Piece(Vec3 pos = Vec3(0)) {
        SceneObject* o = Create("Plank");
        o->transform().SetPosition(pos);
        o->layer = LayerMask::NameToLayer(*engine, "Fragment");
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->size = Vec3(1, 0.2f, 0.2f);
        // Added last, so the body already exists when the component looks for it and freezes it.
        return o->AddComponent<QV_Fragments>();
    }
};

TEST_F(QV_FragmentsTest, FrozenFromCreation) {
    QV_Fragments* piece = Piece();
    ASSERT_TRUE(piece->rigid);
    // Read before any frame has run: the freeze may not wait for the first update, or the piece
    // would start to fall.
    EXPECT_TRUE(piece->rigid->isKinematic);
    Frames(30, 0.02f);
    EXPECT_EQ(piece->transform().position(), Vec3(0));  // no fall
}

// A contact told to the piece: the other side's layer and relative speed.
struct HitCase {
    const char* layer;
    Vec3 relativeVelocity;
    bool released;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.layer << " at " << glm::length(c.relativeVelocity); }

class FragmentHit : public QV_FragmentsTest, public ::testing::WithParamInterface<HitCase> {};

// The release speed is inclusive and measured by length, whatever the direction: 0.05 releases,
// 0.049 does not. The other side's layer overrides speed, so a neighbouring piece cannot release
// this one even at 40.
TEST_P(FragmentHit, ReleasedFromTheReleaseSpeedByAnythingButAnotherPiece) {
    const HitCase c = GetParam();
    QV_Fragments* piece = Piece();
    SceneObject* other = Create("Other");
    other->layer = LayerMask::NameToLayer(*engine, c.layer);
    Collision hit;
    hit.gameObject = Ref<SceneObject>(other);
    hit.relativeVelocity = c.relativeVelocity;
    piece->OnCollisionEnter(hit);
    EXPECT_EQ(!piece->rigid->isKinematic, c.released);
    // Once released, never frozen again.
    if (c.released) {
        hit.relativeVelocity = Vec3(0);
        piece->OnCollisionEnter(hit);
        EXPECT_FALSE(piece->rigid->isKinematic);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FragmentHit,
    ::testing::Values(HitCase{"Default", Vec3(0.05f, 0, 0), true}, HitCase{"Default", Vec3(0.049f, 0, 0), false},
                      HitCase{"Player", Vec3(0, 0, -0.05f), true}, HitCase{"Enemy", Vec3(3, 1, 0), true},
                      HitCase{"Projectile", Vec3(0, -12, 0), true}, HitCase{"Fragment", Vec3(0.05f, 0, 0), false},
                      HitCase{"Fragment", Vec3(40, 0, 0), false}),
    [](const auto& info) { return info.param.layer + test::CaseNumber(glm::length(info.param.relativeVelocity)); });

TEST_F(QV_FragmentsTest, ABodyThrownAtThePieceLetsItFall) {
    QV_Fragments* piece = Piece(Vec3(0, 2, 0));
    SceneObject* ball = Create("Ball");
    ball->transform().SetPosition(Vec3(-3, 2, 0));
    auto* rb = ball->AddComponent<Rigidbody>();
    // Without gravity the ball stays level with the piece.
    rb->useGravity = false;
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    rb->SetVelocity(Vec3(10, 0, 0));
    // The ball covers the gap of 3 - 0.3 - 0.5 = 2.2 units in about 0.22 s, leaving nearly a
    // second of the 1.2 s for the fall.
    Frames(60, 0.02f);
    EXPECT_FALSE(piece->rigid->isKinematic);
    EXPECT_LT(piece->transform().position().y, 1.5f);
}

}  // namespace
}  // namespace cw
