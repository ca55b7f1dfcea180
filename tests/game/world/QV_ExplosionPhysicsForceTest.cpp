#include "game/world/QV_ExplosionPhysicsForce.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_ExplosionPhysicsForceTest : public test::EngineTest {
protected:
    // A 1 kg body without gravity at `pos`, with one box collider per offset (children beyond the first).
    Rigidbody* Body(const std::string& name, Vec3 pos, std::vector<Vec3> boxes) {
        SceneObject* o = Create(name);
        o->transform().SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            SceneObject* part = i == 0 ? o : Create(name + std::to_string(i), o);
            if (i > 0) part->transform().SetLocalPosition(boxes[i]);
            part->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        }
        return rb;
    }
};

TEST_F(QV_ExplosionPhysicsForceTest, PushesEachBodyInRangeOnceOneFrameLater) {
    Rigidbody* three = Body("Three", Vec3(-5, 0, 0), {Vec3(0), Vec3(0, 0, 0.6f), Vec3(0, 0, -0.6f)});
    Rigidbody* one = Body("One", Vec3(5, 0, 0), {Vec3(0)});
    Rigidbody* far = Body("Far", Vec3(0, 0, 15), {Vec3(0)});
    SceneObject* wall = Create("Wall");  // no body: nothing to push
    wall->transform().SetPosition(Vec3(0, 0, 3));
    wall->AddComponent<BoxCollider>();
    Frames(2, 0.02f);

    SceneObject* boom = Create("Explosion");
    boom->AddComponent<QV_ExplosionPhysicsForce>()->explosionForce = 4;
    Frame(0.02f);  // Start: the routine waits for the next frame
    EXPECT_EQ(glm::length(one->velocity()), 0);
    Frame(0.02f);  // pushed
    const float v3 = glm::length(three->velocity()), v1 = glm::length(one->velocity());
    EXPECT_GT(v1, 0.1f);
    EXPECT_NEAR(v3 / v1, 1, 0.02f);  // three colliders, one push
    EXPECT_LT(three->velocity().x, 0);
    EXPECT_GT(one->velocity().x, 0);
    EXPECT_GT(one->velocity().y, 0);  // the upward modifier lifts
    EXPECT_EQ(glm::length(far->velocity()), 0);
}

}  // namespace
}  // namespace cw
