/*
 * Copies live objects with Instantiate and compares the copy with its original. A test component
 * carries reflected fields of several kinds: object and component references, a list of records
 * and plain values. The tests build a small hierarchy, copy it, and check where each reference
 * leads, which values came along and which pose the copy has by the time its Awake runs.
 */
#include <gtest/gtest.h>

#include "platform/content/Reflect.h"
#include "platform/content/SceneLoader.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// A reference inside a record inside a list: redirecting references has to go down through both to
// find it.
struct Link {
    Ref<SceneObject> target;
    float weight = 1;
    static void Reflect(TypeBuilder<Link>& t) { t.Field("target", &Link::target).Field("weight", &Link::weight); }
};

class Holder : public Component {
public:
    Ref<SceneObject> inner;
    Ref<SceneObject> outer;
    Ref<Holder> peer;
    std::vector<Link> links;
    int count = 3;
    std::string label = "x";
    // This and the position below are left out of Reflect, since they record what the instance's
    // own Awake saw; a copied count would mix the original's calls with the copy's.
    int awakeCount = 0;
    Vec3 posAtAwake{0};
    void Awake() override {
        ++awakeCount;
        posAtAwake = transform().position();
    }
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("inner", &Holder::inner)
            .Field("outer", &Holder::outer)
            .Field("peer", &Holder::peer)
            .Field("links", &Holder::links)
            .Field("count", &Holder::count)
            .Field("label", &Holder::label);
    }
};

class CloneTest : public test::EngineTest {
protected:
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<Holder>(types, "Holder"); }
};

TEST_F(CloneTest, InnerReferencesPointAtTheCopyOuterOnesAreKept) {
    SceneObject* outside = Create("outside");
    SceneObject* root = Create("root");
    SceneObject* child = Create("child", root);
    // Switched off before anything is put below it, so the copy has to carry over the inactive
    // state and still resolve references into that branch.
    child->SetActive(false);
    auto* h = root->AddComponent<Holder>();
    auto* ch = Create("grandchild", child)->AddComponent<Holder>();
    h->inner = Ref<SceneObject>(child);
    h->outer = Ref<SceneObject>(outside);
    h->peer = Ref<Holder>(ch);
    h->links = {{Ref<SceneObject>(child), 2}, {Ref<SceneObject>(outside), 3}};
    h->count = 7;
    h->label = "copied";

    SceneObject* clone = Instantiate(*root, Vec3(5, 0, 0), math::Euler(0, 90, 0));
    auto* hc = clone->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    // The name is taken over as it is, with no suffix for a copy.
    EXPECT_EQ(clone->name, "root");
    SceneObject* cloneChild = &clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(hc->inner.get(), cloneChild);
    EXPECT_EQ(hc->outer.get(), outside);
    EXPECT_EQ(hc->peer.get(), cloneChild->transform().GetChild(0)->gameObject().GetComponent<Holder>());
    ASSERT_EQ(hc->links.size(), 2u);
    EXPECT_EQ(hc->links[0].target.get(), cloneChild);
    EXPECT_EQ(hc->links[1].target.get(), outside);
    EXPECT_EQ(hc->links[1].weight, 3);
    EXPECT_EQ(hc->count, 7);
    EXPECT_EQ(hc->label, "copied");
    EXPECT_FALSE(cloneChild->activeSelf());
    // Awake ran once, already at the final pose.
    EXPECT_EQ(hc->awakeCount, 1);
    // The original was never moved, so 5 can only be the position passed to Instantiate, set
    // before Awake ran.
    EXPECT_NEAR(hc->posAtAwake.x, 5, 1e-5);
}

TEST_F(CloneTest, InstantiatingAComponentReturnsTheCopysComponent) {
    SceneObject* root = Create("root");
    auto* h = Create("c", root)->AddComponent<Holder>();
    // Only the component's own object is copied, not the root above it, and with no parent
    // argument the copy stands at the top level.
    Holder* copy = Instantiate(*h, Vec3(0), math::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, h);
    EXPECT_EQ(copy->gameObject().name, "c");
    EXPECT_EQ(copy->gameObject().transform().parent(), nullptr);
}

TEST_F(CloneTest, GivenWorldPoseUnderAParentIsTheFinalPose) {
    SceneObject* parent = Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetRotation(math::Euler(0, 45, 0));
    SceneObject* proto = Create("proto");
    // The pose is given in world space, so the parent's offset and 45 degree turn must be taken
    // out of the local pose: the local yaw has to be 90 - 45 = 45 degrees.
    SceneObject* c = Instantiate(*proto, Vec3(10, 0, 0), math::Euler(0, 90, 0), &parent->transform());
    EXPECT_EQ(c->transform().parent(), &parent->transform());
    EXPECT_NEAR(glm::distance(c->transform().position(), Vec3(10, 0, 0)), 0, 1e-4);
    // A yaw of 90 degrees turns forward from +z to +x. Had the angle been taken as local, the yaw
    // would be 135 degrees and this angle 45.
    EXPECT_NEAR(math::Angle(c->transform().forward(), Vec3(1, 0, 0)), 0, 1e-2);
}

}  // namespace
}  // namespace cw
