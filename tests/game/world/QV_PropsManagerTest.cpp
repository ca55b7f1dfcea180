#include "game/world/QV_BoundsExtension.h"
#include "game/world/QV_Prop.h"
#include "game/world/QV_PropKeepOut.h"
#include "game/world/QV_PropsManager.h"
#include "platform/physics/BoxCollider.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_PropsManagerTest : public test::EngineTest {
protected:
    // A prop template at `pos` with a 2 m overlap box on its root.
    QV_Prop* PropTemplate(const std::string& name, Vec3 pos, float turn = 0) {
        SceneObject* t = engine->prototypes().CreateObject(name);
        t->transform().SetPositionAndRotation(pos, glm::angleAxis(glm::radians(turn), math::Up));
        auto* prop = t->AddComponent<QV_Prop>();
        auto* box = t->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2);
        prop->triggerCollider = Ref<BoxCollider>(box);
        return prop;
    }
    // A spawn area of (almost) no extent at (x, y, z): every clone lands on the same point.
    BoxCollider* PointArea(Vec3 at) {
        SceneObject* a = Create("Area");
        a->transform().SetPosition(at);
        auto* box = a->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(1e-4f, 1, 1e-4f);
        return box;
    }
    QV_PropsManager* Scatterer(std::vector<BoxCollider*> areas, std::vector<QV_PropData> props) {
        SceneObject* o = Create("Props");
        auto* m = o->AddComponent<QV_PropsManager>();
        for (auto* a : areas) m->spawnableAreas.emplace_back(a);
        m->props = std::move(props);
        return m;
    }
    // A placed prop by hand, for the clipping rule on its own.
    QV_Prop* Placed(const std::string& name, Vec3 pos, bool shown = true) {
        SceneObject* o = Create(name);
        o->transform().SetPosition(pos);
        auto* prop = o->AddComponent<QV_Prop>();
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2);
        prop->triggerCollider = Ref<BoxCollider>(box);
        o->SetActive(shown);
        return prop;
    }
    // Dressing that keeps the scatter off itself: a 0.2 m pole at the origin, 5 m tall, with a trigger
    // about it that does not count.
    QV_PropKeepOut* Pole(QV_PropsManager* scatter) {
        SceneObject* pole = Create("Pole");
        auto* trigger = pole->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(8);
        SceneObject* shaft = Create("Shaft", pole);
        shaft->transform().SetLocalPosition(Vec3(0, 2.5f, 0));
        shaft->AddComponent<BoxCollider>()->size = Vec3(0.2f, 5, 0.2f);
        auto* keep = pole->AddComponent<QV_PropKeepOut>();
        keep->scatter = Ref<QV_PropsManager>(scatter);
        return keep;
    }
};

TEST_F(QV_PropsManagerTest, ClonesOnTheSamePointHideAllButTheFirst) {
    QV_Prop* rock = PropTemplate("Rock", Vec3(0, 2.5f, 0), 30);
    // Equal limits take the chance out of the turn, so the clones' rotation can be predicted.
    rock->minRotation = rock->maxRotation = 90;
    QV_Prop* tree = PropTemplate("Tree", Vec3(0, 0, 0));
    // Three rocks share one point; the tree's count of 0 adds nothing to the total.
    QV_PropsManager* m = Scatterer({PointArea(Vec3(10, 7, 20))}, {{Ref<QV_Prop>(rock), 3}, {Ref<QV_Prop>(tree), 0}});
    Frame();

    EXPECT_EQ(m->totalProps, 3);
    ASSERT_EQ(m->spawnedProps.size(), 3u);
    // The turn of 90 degrees goes on top of the template's own 30, both about Up, so a clone faces
    // 120.
    const Quat expected = glm::angleAxis(glm::radians(90.0f), math::Up) * rock->transform().rotation();
    for (size_t i = 0; i < 3; ++i) {
        QV_Prop* p = m->spawnedProps[i].get();
        // The first clone has nothing before it to clip against. The other two overlap its 2 m box
        // and are switched off, yet they stay in spawnedProps and still count in totalProps.
        EXPECT_EQ(p->gameObject().activeSelf(), i == 0) << i;
        const Vec3 pos = p->transform().position();
        EXPECT_NEAR(pos.x, 10, 1e-3f);
        EXPECT_FLOAT_EQ(pos.y, 2.5f);  // the template's height, not the area's
        EXPECT_NEAR(pos.z, 20, 1e-3f);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::fabs(glm::dot(p->transform().rotation(), expected)), 1, 1e-5f);
        EXPECT_EQ(p->gameObject().GetComponent<BoxCollider>(), nullptr);  // removed after the pass
    }
    EXPECT_EQ(scene().Find("SpawnedPropParent"), nullptr);
}

TEST_F(QV_PropsManagerTest, ClonesLandInsideTheAreasAndCountHiddenOnes) {
    SceneObject* a = Create("Field");
    a->transform().SetPosition(Vec3(0, 0, 40));
    auto* box = a->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Centred on (0, 0, 40), this allows x from -30 to 30 and z from 25 to 55, the limits checked
    // below.
    box->size = Vec3(60, 1, 30);
    QV_Prop* hay = PropTemplate("Hay", Vec3(0, 0.5f, 0));
    QV_Prop* barn = PropTemplate("Barn", Vec3(0, 0, 0));
    QV_PropsManager* m = Scatterer({box}, {{Ref<QV_Prop>(hay), 25}, {Ref<QV_Prop>(barn), 5}});
    Frame();
    EXPECT_EQ(m->totalProps, 30);
    int shown = 0;
    for (auto& p : m->spawnedProps) {
        const Vec3 pos = p->transform().position();
        EXPECT_GE(pos.x, -30);
        EXPECT_LE(pos.x, 30);
        EXPECT_GE(pos.z, 25);
        EXPECT_LE(pos.z, 55);
        shown += p->gameObject().activeSelf();
    }
    // How many stay visible depends on the scatter, but the first clone placed has none to hit, so
    // at least one does.
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 30);
}

TEST_F(QV_PropsManagerTest, ClippingSkipsItselfAndHiddenProps) {
    SceneObject* o = Create("Props");
    auto* m = o->AddComponent<QV_PropsManager>();
    QV_Prop* earlier = Placed("Earlier", Vec3(0), false);
    QV_Prop* probe = Placed("Probe", Vec3(0.5f, 0, 0));
    // Filled by hand, so the rule is tried without a scatter. The boxes span x -1 to 1 and -0.5 to
    // 1.5 and so overlap; the probe is in the list as well and must not clip against itself.
    m->spawnedProps = {Ref<QV_Prop>(earlier), Ref<QV_Prop>(probe)};
    EXPECT_FALSE(m->CheckIfClipping(probe->triggerCollider.get()));  // overlaps only a hidden prop
    earlier->gameObject().SetActive(true);
    EXPECT_TRUE(m->CheckIfClipping(probe->triggerCollider.get()));
    EXPECT_FALSE(m->CheckIfClipping(nullptr));
    // A prop that lost its box is not clipped against.
    Destroy(earlier->triggerCollider.get());
    // The destroyed box goes during the frame, so the check has to come after it.
    Frame();
    EXPECT_FALSE(m->CheckIfClipping(probe->triggerCollider.get()));
}

TEST_F(QV_PropsManagerTest, NoSpawnAreaPlacesNothingAndSaysSo) {
    QV_PropsManager* m = Scatterer({}, {{Ref<QV_Prop>(PropTemplate("Rock", Vec3(0))), 4}});
    Frame();
    EXPECT_EQ(m->totalProps, 0);
    ASSERT_EQ(log.errorLines().size(), 1u);
    EXPECT_EQ(log.errorLines()[0], "Props: QV_PropsManager has no spawn areas; no props placed");
}

TEST_F(QV_PropsManagerTest, KeepOutHidesTheClonesWhoseBodiesReachItsColliders) {
    auto* m = Create("Props")->AddComponent<QV_PropsManager>();
    // Each clone a 1 m solid box inside its 2 m footprint. The pole's half width (0.1 m) and the
    // margin (0.5 m) reach 0.6 m out.
    struct Case {
        const char* what;
        Vec3 at;
        float turn;  // degrees about the vertical
        bool solid, shown, hidden;
    };
    const Case cases[] = {{"on the pole", Vec3(0), 0, true, true, true},
                          {"within the margin", Vec3(1.0f, 0, 0), 0, true, true, true},
                          {"only its footprint within", Vec3(1.3f, 0, 0), 0, true, true, false},
                          {"a turned corner within", Vec3(1.25f, 0, 0), 45, true, true, true},
                          {"turned, only its world box within", Vec3(1.05f, 0, 1.05f), 45, true, true, false},
                          {"no solid collider", Vec3(0), 0, false, true, false},
                          {"inside only the pole's trigger", Vec3(3.5f, 0, 0), 0, true, true, false},
                          {"already hidden", Vec3(0), 0, true, false, true}};
    std::vector<QV_Prop*> props;
    for (const Case& c : cases) {
        QV_Prop* p = Placed(c.what, c.at, c.shown);
        p->transform().SetRotation(glm::angleAxis(glm::radians(c.turn), math::Up));
        if (c.solid) Create("Body", &p->gameObject())->AddComponent<BoxCollider>()->size = Vec3(1);
        props.push_back(p);
        m->spawnedProps.emplace_back(p);
    }
    QV_PropKeepOut* keep = Pole(m);
    EXPECT_EQ(keep->ClearProps(), 3);
    for (size_t i = 0; i < props.size(); ++i)
        EXPECT_EQ(props[i]->gameObject().activeSelf(), !cases[i].hidden) << cases[i].what;
}

TEST_F(QV_PropsManagerTest, KeepOutClearsInTheFrameTheScatterPlacesThenStops) {
    QV_Prop* rock = PropTemplate("Rock", Vec3(0));
    QV_Prop* crate = PropTemplate("Crate", Vec3(0));
    for (QV_Prop* p : {rock, crate})
        engine->prototypes().CreateObject("Body", &p->transform())->AddComponent<BoxCollider>()->size = Vec3(1);
    QV_PropsManager* m = Scatterer({PointArea(Vec3(0.3f, 0, 0))}, {});
    QV_PropKeepOut* keep = Pole(m);
    Frame();  // the scatter placed nothing: nothing to clear yet
    EXPECT_TRUE(keep->enabled());
    // Both on the pole (the crate hidden by the scatter's own rule), then both far off.
    m->props = {{Ref<QV_Prop>(rock), 1}, {Ref<QV_Prop>(crate), 1}};
    m->Spawn();
    m->spawnableAreas = {Ref<BoxCollider>(PointArea(Vec3(20, 0, 0)))};
    m->Spawn();
    Frame();
    ASSERT_EQ(m->spawnedProps.size(), 4u);
    EXPECT_FALSE(m->spawnedProps[0]->gameObject().activeSelf());
    EXPECT_FALSE(m->spawnedProps[1]->gameObject().activeSelf());  // hidden by the scatter's own rule
    EXPECT_TRUE(m->spawnedProps[2]->gameObject().activeSelf());
    EXPECT_FALSE(keep->enabled());
    // A clone shown again later is not its business any more.
    m->spawnedProps[0]->gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(m->spawnedProps[0]->gameObject().activeSelf());
}

// ContainBounds: the point of `target` nearest to the transform's position, tested against `bounds`.
struct ContainCase {
    const char* what;
    Vec3 position;
    Bounds bounds, target;
    bool expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name for its parameter.
void PrintTo(const ContainCase& c, std::ostream* os) { *os << c.what; }

class ContainBounds : public test::EngineTest, public ::testing::WithParamInterface<ContainCase> {};

TEST_P(ContainBounds, NearestPointOfTheTargetInsideTheBox) {
    const ContainCase c = GetParam();
    SceneObject* o = Create("Probe");
    o->transform().SetPosition(c.position);
    EXPECT_EQ(QV_BoundsExtension::ContainBounds(o->transform(), c.bounds, c.target), c.expected) << c.what;
}

// In "faces touching" the target starts at x = 1, so its nearest point (1, 0, 0) lies on the box's
// face, which counts as inside. In "overlap missed" the box covers x 4 to 6 and the target x 3 to
// 7, z 0.5 to 3; the point nearest the origin is (3, 0, 0.5), left of the box, so the answer is
// false although the two overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainBounds,
    ::testing::Values(ContainCase{"same point", Vec3(0), Bounds(Vec3(0), Vec3(2)), Bounds(Vec3(0), Vec3(2)), true},
                      ContainCase{"apart", Vec3(0), Bounds(Vec3(0), Vec3(2)), Bounds(Vec3(5, 0, 0), Vec3(2)), false},
                      ContainCase{"faces touching", Vec3(0), Bounds(Vec3(0), Vec3(2)), Bounds(Vec3(2, 0, 0), Vec3(2)),
                                  true},
                      // Boxes that overlap, but the target's point nearest to the position lies outside the box.
                      ContainCase{"overlap missed", Vec3(0), Bounds(Vec3(5, 0, 0), Vec3(2)),
                                  Bounds(Vec3(5, 0, 1.75f), Vec3(4, 2, 2.5f)), false}),
    [](const auto& info) { return test::CaseName(info.param.what); });

}  // namespace
}  // namespace cw
