// The splat spreads, fades to nothing and is gone at the end of its life.
#include <gtest/gtest.h>

#include "game/effects/QV_BloodSplat.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_BloodSplatTest : public test::EngineTest {};

TEST_F(QV_BloodSplatTest, SpreadsFadesAndGoes) {
    SceneObject* templ = engine->prototypes().CreateObject("Splat");
    auto* s = templ->AddComponent<QV_BloodSplat>();
    s->lifeTime = 4;
    s->growTime = 0.5f;
    s->fadeTime = 2;
    // Starting at 0.8 instead of 1 shows that the fade scales the mesh's own alpha.
    engine->prototypes().CreateObject("Pool", &templ->transform())->AddComponent<MeshRenderer>()->color.a = 0.8f;
    SceneObject* splat = Instantiate(*templ, Vec3(1, 0, 2), math::Identity());
    // This reference turns false once the object is destroyed, so the last check needs no dead
    // pointer.
    const Ref<SceneObject> alive(splat);
    const MeshRenderer* pool = splat->GetComponentInChildren<MeshRenderer>();

    Frame();
    EXPECT_LT(splat->transform().localScale().x, 0.5f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(splat->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(splat->transform().localScale().y, 1) << "only spreads, never thickens";
    EXPECT_FLOAT_EQ(pool->color.a, 0.8f);
    RunSeconds(2);  // 3 s: half faded
    // The fade fills the last 2 of the 4 seconds, so at 3 s half of 0.8 is left; the tolerance
    // covers the extra first frame.
    EXPECT_NEAR(pool->color.a, 0.4f, 0.02f);
    RunSeconds(1.1f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace cw
