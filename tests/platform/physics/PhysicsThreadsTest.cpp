// The physics step on several threads simulates what it does on one, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/content/Reflect.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Writes every contact its object hears of into a shared log.
class ContactLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        log->push_back(gameObject().name + ">" + (c.gameObject ? c.gameObject->name : "?"));
    }
    void OnTriggerEnter(Collider& other) override { log->push_back(gameObject().name + "~" + other.gameObject().name); }
    static void Reflect(TypeBuilder<ContactLog>&) {}
};

struct Recording {
    std::vector<uint32_t> poses;  // every body's position and rotation bits, step by step
    std::vector<std::string> contacts;
};

class PhysicsThreadsTest : public test::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<ContactLog>(types, "ContactLog"); }

    // A crowd walked by code on a box ground, tumbling boxes and balls dropped into it, a
    // kinematic wall pushed through it and a trigger it walks over: enough pairs and bodies for
    // every parallel part of the step (the per-body passes included), and walkers enough to take
    // their poses on the workers.
    Recording Simulate(int threads) {
        StartEngine();
        Recording run;
        PhysicsWorld::Of(*engine).SetThreads(threads);
        SceneObject* ground = Create("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = Vec3(80, 1, 80);
        SceneObject* zone = Create("Zone");
        zone->transform().SetPosition(Vec3(0, 0.5f, 0));
        auto* zoneBox = zone->AddComponent<BoxCollider>();
        zoneBox->size = Vec3(6, 1, 6);
        zoneBox->isTrigger = true;
        SceneObject* wall = Create("Wall");
        wall->transform().SetPosition(Vec3(-20, 1, 0));
        wall->AddComponent<Rigidbody>()->isKinematic = true;
        wall->AddComponent<BoxCollider>()->size = Vec3(1, 2, 12);

        Random rng(7);
        std::vector<Transform*> walkers, bodies;
        auto add = [&](SceneObject* o, float mass) {
            o->AddComponent<Rigidbody>()->mass = mass;
            o->AddComponent<ContactLog>()->log = &run.contacts;
            bodies.push_back(&o->transform());
        };
        for (int i = 0; i < 460; ++i) {
            SceneObject* z = Create(std::string("Z").append(std::to_string(i)));
            z->transform().SetPosition(Vec3(rng.Range(-15.0f, 15.0f), 1, rng.Range(-15.0f, 15.0f)));
            add(z, 70);
            auto* rb = z->GetComponent<Rigidbody>();
            rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
            auto* cap = z->AddComponent<CapsuleCollider>();
            cap->radius = 0.4f;
            cap->height = 1.8f;
            walkers.push_back(&z->transform());
        }
        for (int i = 0; i < 60; ++i) {
            SceneObject* o = Create(std::string("D").append(std::to_string(i)));
            o->transform().SetPosition(Vec3(rng.Range(-8.0f, 8.0f), rng.Range(2.0f, 6.0f), rng.Range(-8.0f, 8.0f)));
            o->transform().SetRotation(glm::angleAxis(rng.Range(0.0f, 3.0f), glm::normalize(Vec3(1, 2, 3))));
            add(o, 5);
            if (i % 2)
                o->AddComponent<BoxCollider>()->size = Vec3(0.6f, 0.4f, 0.8f);
            else
                o->AddComponent<SphereCollider>()->radius = 0.3f;
        }
        // What the workers leave to list order: a cart carrying a trigger and a body of its own, and
        // a ball below an object without a body.
        SceneObject* cart = Create("Cart");
        cart->transform().SetPosition(Vec3(5, 0.5f, 5));
        add(cart, 20);
        cart->AddComponent<BoxCollider>()->size = Vec3(2, 1, 2);
        auto* sensor = Create("Sensor", cart)->AddComponent<SphereCollider>();
        sensor->radius = 1.5f;
        sensor->isTrigger = true;
        sensor->gameObject().AddComponent<ContactLog>()->log = &run.contacts;
        SceneObject* load = Create("Load", cart);
        load->transform().SetLocalPosition(Vec3(0, 1, 0));
        add(load, 5);
        load->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        SceneObject* group = Create("Group");
        group->transform().SetPosition(Vec3(-5, 3, -5));
        add(Create("Held", group), 2);
        bodies.back()->gameObject().AddComponent<SphereCollider>()->radius = 0.3f;
        for (int step = 0; step < 150; ++step) {
            for (Transform* w : walkers) {
                // Everyone walks toward the middle at 3 m/s.
                Vec3 p = w->position();
                Vec3 to = -Vec3(p.x, 0, p.z);
                if (glm::length(to) > 1) w->SetPosition(p + glm::normalize(to) * 0.06f);
            }
            wall->transform().Translate(Vec3(0.1f, 0, 0), Space::World);
            Frame(0.02f);
            for (Transform* b : bodies) {
                const Vec3 p = b->position();
                const Quat q = b->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
                    uint32_t bits;
                    std::memcpy(&bits, &f, sizeof bits);
                    run.poses.push_back(bits);
                }
            }
        }
        return run;
    }
};

TEST_P(PhysicsThreadsTest, StepsAsOnOneThread) {
    const Recording serial = Simulate(1);
    const Recording parallel = Simulate(GetParam());
    EXPECT_EQ(PhysicsWorld::Of(*engine).threads(), GetParam());
    ASSERT_EQ(serial.poses.size(), parallel.poses.size());
    EXPECT_TRUE(serial.poses == parallel.poses);
    EXPECT_GT(serial.contacts.size(), 100u);  // the crowd did meet
    EXPECT_EQ(serial.contacts, parallel.contacts);
}

INSTANTIATE_TEST_SUITE_P(Threads, PhysicsThreadsTest, ::testing::Values(2, 3, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Threads" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace cw
