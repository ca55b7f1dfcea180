/*
 * Checks that a raycast against a region gathered beforehand gives the same answer as a raycast
 * through the whole physics world. The fixture builds one scene of props, and each table case
 * sends the same ray both ways, with the world's answer as the reference. Layer mask and trigger
 * choice are given to the region when it is built, but to the world with every ray, so both must
 * come from the same values. A last test changes the scene after the region was built and compares
 * the two again, before and after a step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/RaycastRegion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Layers are kept as names because their indices can only be looked up once the engine runs; each
// must be one that SetUp declares.
struct RegionCase {
    std::string name;
    Vec3 origin, direction;
    float maxDistance;
    std::vector<std::string> layers;
    bool triggers;
    std::string hits;  // the collider's object ("" none); one of equal hits starts with this
};

// The region around the props (the far wall lies outside it).
const Bounds kRegion = Bounds::FromMinMax(Vec3(-8, -1, -1), Vec3(8, 3, 14));

// SetUp runs anew for each case, so a test may move or destroy props without disturbing the
// others.
class RaycastRegionTest : public test::EngineTest, public ::testing::WithParamInterface<RegionCase> {
protected:
    void SetUp() override {
        // Written before the engine starts on this folder, since Place and Mask look these layer
        // names up in the running engine.
        content.Write("project.json", R"({"scenes": ["Menu"], "layers": ["Default", "Enemy", "Prop"]})");
        StartEngine(content.path());
        Place("Ground", Vec3(0), "Default")->AddComponent<PlaneCollider>()->size = Vec3(100, 1, 100);
        Place("Crate", Vec3(0, 0.5f, 5), "Default")->AddComponent<BoxCollider>();
        SceneObject* rail = Place("Rail", Vec3(3, 0.6f, 9), "Prop");
        // Turned so that its long faces line up with neither x nor z.
        rail->transform().SetRotation(math::AngleAxis(40.0f, math::Up));
        rail->AddComponent<BoxCollider>()->size = Vec3(6, 0.2f, 0.2f);
        Place("Ball", Vec3(-2, 0.6f, 6), "Prop")->AddComponent<SphereCollider>();
        auto* post = Place("Post", Vec3(2, 1, 4), "Default")->AddComponent<CapsuleCollider>();
        post->radius = 0.3f;
        // Two boxes in the same pose make a tie, which region and world have to settle alike.
        Place("Twin", Vec3(6, 0.6f, 6), "Default")->AddComponent<BoxCollider>();
        Place("TwinToo", Vec3(6, 0.6f, 6), "Default")->AddComponent<BoxCollider>();
        // Stands in front of the crate on the same line, so one ray meets Zone or Crate depending
        // on whether triggers count.
        auto* zone = Place("Zone", Vec3(0, 0.6f, 2.5f), "Default")->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        Place("FarWall", Vec3(0, 1, 30), "Default")->AddComponent<BoxCollider>()->size = Vec3(20, 2, 1);
        // A kinematic body of three colliders on two layers, and a moving one.
        SceneObject* cart = Place("Cart", Vec3(-5, 0.6f, 10), "Default");
        cart->AddComponent<Rigidbody>()->isKinematic = true;
        // Positions are relative to the cart: front and back sit at z 9.4 and 10.6, one behind the
        // other for a ray along z.
        Place("CartFront", Vec3(0, 0, -0.6f), "Enemy", cart)->AddComponent<BoxCollider>();
        Place("CartBack", Vec3(0, 0, 0.6f), "Default", cart)->AddComponent<BoxCollider>();
        Place("CartTop", Vec3(0, 1, 0), "Default", cart)->AddComponent<SphereCollider>();
        SceneObject* runner = Place("Runner", Vec3(5, 0.6f, 12), "Enemy");
        auto* rb = runner->AddComponent<Rigidbody>();
        // Without gravity it keeps its height of 0.6, and its velocity along x keeps it on the
        // line of the MovingBody ray.
        rb->useGravity = false;
        runner->AddComponent<SphereCollider>()->radius = 0.4f;
        rb->SetVelocity(Vec3(-1, 0, 0));
        Frames(5, 0.02f);  // the still ones settle in the broadphase's tree of fixed objects
    }
    // The layer is set before the caller adds a collider. With a parent, the position is local to
    // it.
    SceneObject* Place(const std::string& name, Vec3 at, const std::string& layer, SceneObject* parent = nullptr) {
        SceneObject* o = Create(name, parent);
        o->transform().SetLocalPosition(at);
        o->layer = LayerMask::NameToLayer(*engine, layer);
        return o;
    }
    // Sets one bit per layer index; an empty list gives 0.
    uint32_t Mask(const std::vector<std::string>& layers) const {
        uint32_t mask = 0;
        for (const std::string& l : layers) mask |= 1u << LayerMask::NameToLayer(*engine, l);
        return mask;
    }
    test::TempContent content;
};

void ExpectSame(const RaycastHit& want, const RaycastHit& got) {
    EXPECT_EQ(got.collider, want.collider);
    // Compares bits, so even a rounding difference in the last place fails, though both printed
    // values may look equal.
    EXPECT_EQ(std::memcmp(&got.distance, &want.distance, sizeof(float)), 0) << got.distance << " " << want.distance;
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.normal, want.normal);
}

TEST_P(RaycastRegionTest, FindsWhatTheWorldsRaycastFinds) {
    const RegionCase& c = GetParam();
    PhysicsWorld& world = PhysicsWorld::Of(*engine);
    const uint32_t mask = Mask(c.layers);
    const RaycastRegion region(world, kRegion, mask, c.triggers);
    RaycastHit want, got;
    const bool found = world.Raycast(c.origin, c.direction, c.maxDistance, mask, want, c.triggers);
    ASSERT_EQ(region.Raycast(c.origin, c.direction, c.maxDistance, got), found);
    // A case that expects a miss ends here, before the hit's collider is dereferenced.
    if (c.hits.empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    // Searching at position 0 only makes this a prefix test: "Twin" also accepts "TwinToo".
    // ExpectSame still demands the very same collider from both.
    EXPECT_EQ(want.collider->gameObject().name.rfind(c.hits, 0), 0u) << want.collider->gameObject().name;
    ExpectSame(want, got);
}

// The second list drops "Enemy", which hides Runner and CartFront from its rays.
const std::vector<std::string> kAll{"Default", "Enemy", "Prop"};
const std::vector<std::string> kSolid{"Default", "Prop"};

// Several cases differ in a single input, such as the mask that lets a ray pass CartFront and
// reach CartBack. StartsOutside never enters the region: it runs from z 40 down to z 20, while the
// region ends at z 14, and meets the wall's back face at z 30.5, a distance of 9.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastRegionTest,
    ::testing::Values(
        RegionCase{"Box", Vec3(0, 0.6f, 0), math::Forward, 12, kSolid, false, "Crate"},
        RegionCase{"TriggerTaken", Vec3(0, 0.6f, 0), math::Forward, 12, kSolid, true, "Zone"},
        RegionCase{"TooShort", Vec3(0, 0.6f, 0), math::Forward, 4, kSolid, false, ""},
        RegionCase{"Plane", Vec3(1, 2, 1), -math::Up, 2.5f, kSolid, false, "Ground"},
        RegionCase{"TurnedBox", Vec3(3, 0.6f, 4), math::Forward, 9, kSolid, false, "Rail"},
        RegionCase{"TurnedBoxMaskedOut", Vec3(3, 0.6f, 4), math::Forward, 9, {"Default"}, false, ""},
        RegionCase{"Sphere", Vec3(-2, 0.6f, 0), math::Forward, 10, kSolid, false, "Ball"},
        RegionCase{"Capsule", Vec3(-2, 1.5f, 4), Vec3(1, 0, 0), 8, kSolid, false, "Post"},
        RegionCase{"EqualHitsOfTwoBoxes", Vec3(6, 0.6f, 0), math::Forward, 10, kSolid, false, "Twin"},
        RegionCase{"CompoundChildByMask", Vec3(-5, 0.6f, 0), math::Forward, 13, {"Enemy"}, false, "CartFront"},
        RegionCase{"CompoundChildBehind", Vec3(-5, 0.6f, 0), math::Forward, 13, {"Default"}, false, "CartBack"},
        RegionCase{"CompoundChildAbove", Vec3(-7, 1.6f, 10), Vec3(1, 0, 0), 5, kSolid, false, "CartTop"},
        RegionCase{"MovingBody", Vec3(-1, 0.6f, 12), Vec3(1, 0, 0), 8, kAll, false, "Runner"},
        RegionCase{"Diagonal", Vec3(-7, 0.6f, 1), Vec3(1, 0, 1), 14, kAll, false, "Ball"},
        RegionCase{"LeavesTheRegion", Vec3(-1, 1, 0), math::Forward, 40, kSolid, false, "FarWall"},
        RegionCase{"StartsOutside", Vec3(0, 1, 40), -math::Forward, 20, kSolid, false, "FarWall"},
        RegionCase{"NoDirection", Vec3(0, 0.6f, 0), Vec3(0), 20, kSolid, false, ""}),
    [](const auto& info) { return test::CaseName(info.param.name); });

// A region gathered before the world changed still answers as the world does now.
TEST_F(RaycastRegionTest, AfterTheWorldChangedCastsAgainstItAsItIs) {
    PhysicsWorld& world = PhysicsWorld::Of(*engine);
    const uint32_t mask = Mask(kSolid);
    const RaycastRegion region(world, kRegion, mask, false);
    // The crate moves from z 5 to z 3 and the barrel appears before it, with no frame run until
    // the first pass has cast.
    scene().Find("Crate")->transform().SetPosition(Vec3(0, 0.5f, 3));
    Place("Barrel", Vec3(0, 0.5f, 1.5f), "Default")->AddComponent<SphereCollider>()->radius = 0.2f;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "moved and added by code" : "after a step");
        RaycastHit want, got;
        ASSERT_TRUE(region.Raycast(Vec3(0, 0.6f, 0), math::Forward, 12, got));
        ASSERT_TRUE(world.Raycast(Vec3(0, 0.6f, 0), math::Forward, 12, mask, want, false));
        EXPECT_EQ(&want.collider->gameObject(), scene().Find(i == 0 ? "Barrel" : "Crate"));
        ExpectSame(want, got);
        // The barrel came and went after the region was built, so the second pass must see past it
        // to the crate at its new place.
        if (i == 0) engine->Destroy(*scene().Find("Barrel"));
        Frame(0.02f);
    }
}

}  // namespace
}  // namespace cw
