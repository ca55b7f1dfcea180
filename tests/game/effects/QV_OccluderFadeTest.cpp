// Props between the camera and the car fade while they hide it, only in drawn frames, and give
// each mesh its own alpha back once the car is clear or the fade is switched off. Only root
// objects on the fade's layers fade.
#include <gtest/gtest.h>

#include "game/effects/QV_OccluderFade.h"
#include "game/enemies/EnemiesFixture.h"
#include "platform/core/Frustum.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace cw {
namespace {

class QV_OccluderFadeTest : public test::EnemiesTest {
protected:
    static constexpr int kDressing = 2;  // the props' layer

    // A camera low behind the car's start, a wall of a prop between them and one off to the side.
    void SetUpScene() {
        SpawnCar(Vec3(0, 0, 20));
        SceneObject* cam = Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform().SetPosition(Vec3(0, 6, -20));
        inWay = Prop("InTheWay", Vec3(0, 2, 5));
        beside = Prop("Beside", Vec3(15, 2, 5));
        fade = Create("Feedback")->AddComponent<QV_OccluderFade>();
        fade->layers.value = 1u << kDressing;
    }
    MeshRenderer* Prop(const char* name, const Vec3& at) {
        SceneObject* root = Create(name);
        root->layer = kDressing;
        root->transform().SetPosition(at);
        SceneObject* walls = Create("Walls", root);
        walls->transform().SetLocalScale(Vec3(6, 4, 2));
        auto* r = walls->AddComponent<MeshRenderer>();
        r->color = Color(0.6f, 0.5f, 0.4f, 0.8f);  // its own alpha comes back, not 1
        return r;
    }
    void DrawnFrame() {
        Frame();
        engine->BeforeDraw({});  // what a renderer does before it reads the scene
    }

    MeshRenderer* inWay = nullptr;
    MeshRenderer* beside = nullptr;
    QV_OccluderFade* fade = nullptr;
};

TEST_F(QV_OccluderFadeTest, FadesWhatHidesTheCarWhileItDoes) {
    SetUpScene();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(inWay->color.a, 0.8f) << "a run that never draws fades nothing";

    MeshRenderer* wall = Prop("NotDressing", Vec3(0, 2, 10));
    wall->transform().parent()->gameObject().layer = 0;  // in the way too, but on no layer of the fade's

    DrawnFrame();  // the first drawn frame shows the props as they stand
    EXPECT_FLOAT_EQ(inWay->color.a, 0.8f * fade->fadedAlpha);
    EXPECT_FLOAT_EQ(beside->color.a, 0.8f);
    EXPECT_EQ(wall->color.a, 0.8f);
    EXPECT_EQ(inWay->color.r, 0.6f) << "only the alpha changes";

    car->transform().SetPosition(Vec3(-25, 0, 20));  // clear of both
    DrawnFrame();
    EXPECT_GT(inWay->color.a, 0.8f * fade->fadedAlpha);
    EXPECT_LT(inWay->color.a, 0.8f) << "it comes back over the fade time, not at once";
    for (int i = 0; i * kDt < fade->fadeTime; ++i) DrawnFrame();
    EXPECT_EQ(inWay->color.a, 0.8f) << "back to its own alpha exactly";
    EXPECT_EQ(fade->fading(), 0u);

    car->transform().SetPosition(Vec3(24, 0, 20));  // now the other one is in the way
    for (int i = 0; i * kDt <= fade->fadeTime + kDt; ++i) DrawnFrame();
    EXPECT_FLOAT_EQ(beside->color.a, 0.8f * fade->fadedAlpha);
    EXPECT_EQ(inWay->color.a, 0.8f);
}

TEST_F(QV_OccluderFadeTest, SwitchedOffWithoutACarOrBrokenNothingStaysFaded) {
    SetUpScene();
    DrawnFrame();
    ASSERT_LT(inWay->color.a, 0.8f);
    fade->SetEnabled(false);  // the level ends with a prop faded
    EXPECT_EQ(inWay->color.a, 0.8f);

    fade->SetEnabled(true);
    DrawnFrame();
    ASSERT_LT(inWay->color.a, 0.8f);
    car->gameObject().SetActive(false);  // the car is gone: nothing to keep in sight
    for (int i = 0; i * kDt <= fade->fadeTime + kDt; ++i) DrawnFrame();
    EXPECT_EQ(inWay->color.a, 0.8f);

    car->gameObject().SetActive(true);
    DrawnFrame();
    ASSERT_EQ(fade->fading(), 1u);
    engine->Destroy(inWay->transform().parent()->gameObject());  // a faded prop broken apart
    DrawnFrame();
    EXPECT_EQ(fade->fading(), 0u);
}

}  // namespace
}  // namespace cw
