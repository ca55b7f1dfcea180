/*
 * Throws clones of a hand-built projectile and checks how they fly, hit the car and disappear.
 * SetUp puts a sphere trigger and the projectile component on a template, and Throw clones it into
 * the scene. Some tests let frames carry the clone into a collider, while others call
 * OnTriggerEnter directly and use one frame to complete the removal. A Ref to the clone turns
 * false once it is destroyed, and that is how the tests see it go.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemiesFixture.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace cw {
namespace {

class QV_ThrowedObjectTest : public test::EnemiesTest {
protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        rock = engine->prototypes().CreateObject("Rock");
        rock->AddComponent<SphereCollider>()->isTrigger = true;
        // Fields changed on this template before Throw reach the clones, which is how the trail
        // test gives its projectile a particle system.
        rock->AddComponent<QV_ThrowedObject>();
    }
    QV_ThrowedObject* Throw(const Vec3& from, const Quat& facing = math::Identity()) {
        return Instantiate(*rock->GetComponent<QV_ThrowedObject>(), from, facing);
    }
    // The car with a solid box collider on a child, as car bodies have.
    void SolidCar(const Vec3& at) {
        SpawnCar(at);
        SceneObject* body = Create("Body", &car->gameObject());
        body->AddComponent<BoxCollider>()->size = Vec3(2, 1.5f, 4);
    }
    SceneObject* rock = nullptr;
};

TEST_F(QV_ThrowedObjectTest, FliesStraightAheadThirtyUnitsInThreeSecondsThenGoes) {
    Ref<QV_ThrowedObject> p(Throw(Vec3(0, 1, 0), math::AngleAxis(90, math::Up)));  // facing +x
    // Thirty units in three seconds is 10 units a second, so x is about 29 after 2.9 seconds. The
    // 0.15 seconds that follow pass the three-second mark.
    RunSeconds(2.9f, kDt);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->transform().position().x, 29, 0.2);
    EXPECT_NEAR(p->transform().position().z, 0, 1e-4);
    RunSeconds(0.15f, kDt);
    EXPECT_FALSE(p);
}

TEST_F(QV_ThrowedObjectTest, StandsStillWhilePaused) {
    Ref<QV_ThrowedObject> p(Throw(Vec3(0)));
    engine->timeState().SetTimeScale(0);
    // Five seconds is longer than the projectile lives when time runs, so its survival shows that
    // the lifetime stops with the time scale, as the movement does.
    RunSeconds(5, kDt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->transform().position(), Vec3(0));
}

TEST_F(QV_ThrowedObjectTest, HitOnTheCarTakesItsDamageAndRemovesItInTheSameFrame) {
    SolidCar(Vec3(0, 1, 10));
    QV_ThrowedObject* thrown = Throw(Vec3(0, 1, 0));
    thrown->damage = 13;
    Ref<QV_ThrowedObject> p(thrown);
    float hp = car->hp;
    int frames = 0;
    while (p && frames < 120) {
        Frame(kDt);
        ++frames;
        if (car->hp != hp) {
            EXPECT_FALSE(p);  // gone by the end of the frame that hurt the car
            break;
        }
    }
    EXPECT_FLOAT_EQ(car->hp, 100 - 13);
    EXPECT_LT(frames, 60);  // well before its life ran out
}

TEST_F(QV_ThrowedObjectTest, PassesThroughWhatIsNotTheCar) {
    SceneObject* wall = Create("Wall");
    wall->transform().SetPosition(Vec3(0, 1, 5));
    wall->AddComponent<BoxCollider>()->size = Vec3(4, 4, 1);
    Ref<QV_ThrowedObject> p(Throw(Vec3(0, 1, 0)));
    RunSeconds(1, kDt);
    ASSERT_TRUE(p);
    EXPECT_GT(p->transform().position().z, 9);
}

TEST_F(QV_ThrowedObjectTest, HurtsOnceWhenTwoCarCollidersEnterTogether) {
    SpawnCar(Vec3(0));
    QV_ThrowedObject* p = Throw(Vec3(0, 0, -5));
    Collider* a = Create("A", &car->gameObject())->AddComponent<BoxCollider>();
    Collider* b = Create("B", &car->gameObject())->AddComponent<BoxCollider>();
    // No frame runs between the two calls, so the projectile still exists for the second one and
    // must itself ignore it. One hit leaves 100 - 10 = 90; two would leave 80.
    p->OnTriggerEnter(*a);
    p->OnTriggerEnter(*b);
    EXPECT_FLOAT_EQ(car->hp, 90);
}

TEST_F(QV_ThrowedObjectTest, TrailIsDetachedAtItsLocalOffsetStoppedAndOutlivesTheProjectile) {
    SceneObject* trailTempl = engine->prototypes().CreateObject("Trail", &rock->transform());
    trailTempl->transform().SetLocalPosition(Vec3(1, 2, 3));
    auto* ps = trailTempl->AddComponent<ParticleSystem>();
    ps->startLifetime = FloatRange(0.5f, 1.0f);
    rock->GetComponent<QV_ThrowedObject>()->particle = Ref<ParticleSystem>(ps);
    SpawnCar(Vec3(0));

    QV_ThrowedObject* p = Throw(Vec3(10, 0, 0));
    // Copied before the hit, because the projectile and its own reference are gone by the time the
    // trail is examined.
    Ref<ParticleSystem> trail = p->particle;
    ASSERT_TRUE(trail);
    ASSERT_NE(trail.get(), ps);
    Ref<QV_ThrowedObject> alive(p);
    p->OnTriggerEnter(*Create("Hull", &car->gameObject())->AddComponent<BoxCollider>());
    Frame(kDt);

    EXPECT_FALSE(alive);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    // The local offset becomes the world position as it stands: the projectile was at x = 10, yet
    // the trail ends at (1, 2, 3) and not at (11, 2, 3).
    EXPECT_EQ(trail->transform().position(), Vec3(1, 2, 3));
    EXPECT_FALSE(trail->emission.enabled);
    RunSeconds(1.1f, kDt);  // removed once its longest-lived particles are gone
    EXPECT_FALSE(trail);
}

TEST_F(QV_ThrowedObjectTest, WithoutATrailItIsSimplyRemoved) {
    SpawnCar(Vec3(0));
    Ref<QV_ThrowedObject> p(Throw(Vec3(0, 0, -5)));
    // Counted after the throw but before the hull is created, so one object added and one removed
    // bring the count back to the same value.
    const size_t before = engine->scene().objectCount();
    p->OnTriggerEnter(*Create("Hull", &car->gameObject())->AddComponent<BoxCollider>());
    Frame(kDt);
    EXPECT_FALSE(p);
    EXPECT_EQ(engine->scene().objectCount(), before);  // the hull came, the projectile went
}

}  // namespace
}  // namespace cw
