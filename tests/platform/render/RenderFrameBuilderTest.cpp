// The scene side of rendering: which components reach the frame, and how.
#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Turns scenes into render frames without drawing them and checks which cameras, renderers,
// lights, settings and particles arrive, and with what values. Scenes are put together in code or
// loaded from temporary JSON content, then the builder fills a RenderFrame whose plain data the
// test reads. A frame is a snapshot, so a later change to the scene shows only after another
// build. Tests that use content write their files first, then start an engine on that folder and
// load the level.
class RenderFrameBuilderTest : public test::EngineTest {
protected:
    // Uses default quality and passes no mesh resolver, so meshes that come from content are left
    // out. The size ends up in the frame's camera.
    RenderFrame Build(int w = 320, int h = 200) {
        RenderFrame f;
        RenderFrameBuilder::Build(scene(), w, h, RenderQuality{}, f);
        return f;
    }
    // The component is enabled as soon as it is added to an active object, so the order of calls
    // to this helper is the order of draws in the frame. Mesh and colour may be set afterwards
    // because they are read when the frame is built.
    MeshRenderer* Mesh(const std::string& name, PrimitiveMesh m, const Color& c, SceneObject* parent = nullptr) {
        SceneObject* o = Create(name, parent);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = m;
        r->color = c;
        return r;
    }
};

TEST_F(RenderFrameBuilderTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    SceneObject* a = Create("A");
    auto* ca = a->AddComponent<Camera>();
    a->transform().SetPosition({1, 2, 3});
    SceneObject* b = Create("B");
    b->tag = "MainCamera";
    auto* cb = b->AddComponent<Camera>();
    cb->fieldOfView = 45;
    b->transform().SetPosition({4, 5, 6});
    SceneObject* c = Create("C");
    c->tag = "MainCamera";
    c->AddComponent<Camera>();

    // A comes first but has no tag, and B and C both have it, so B wins as the earlier tagged one.
    EXPECT_EQ(Camera::MainOf(*engine), cb);
    RenderFrame f = Build();
    EXPECT_EQ(f.camera.position, Vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(f.camera.fieldOfView, 45);
    EXPECT_EQ(f.camera.width, 320);
    EXPECT_EQ(f.camera.height, 200);

    cb->SetEnabled(false);  // the next tagged one
    EXPECT_EQ(Camera::MainOf(*engine), c->GetComponent<Camera>());
    c->SetActive(false);  // no tagged camera left: the first enabled one
    EXPECT_EQ(Camera::MainOf(*engine), ca);
    EXPECT_EQ(Build().camera.position, Vec3(1, 2, 3));
    // B's object is still active but its camera is disabled, while C's camera is enabled on an
    // inactive object. Either is enough to rule a camera out, so with A gone there is none.
    a->SetActive(false);
    EXPECT_EQ(Camera::MainOf(*engine), nullptr);
}

TEST_F(RenderFrameBuilderTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    Mesh("Shown", PrimitiveMesh::Box, {1, 0, 0});
    Mesh("Disabled", PrimitiveMesh::Sphere, {0, 1, 0})->SetEnabled(false);
    SceneObject* parent = Create("Parent");
    Mesh("Child", PrimitiveMesh::Cone, {0, 0, 1}, parent);
    parent->SetActive(false);  // the child is inactive through its parent
    MeshRenderer* moved = Mesh("Moved", PrimitiveMesh::Cylinder, {1, 1, 0});
    moved->transform().SetPosition({0, 3, 0});
    moved->transform().SetLocalScale({2, 2, 2});
    moved->emission = {0.5f, 0.5f, 0, 1};
    moved->castShadows = false;

    RenderFrame f = Build();
    // Only Shown and Moved are left: one renderer is disabled itself and the other is inactive
    // through its parent.
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].mesh, MeshIdOf(PrimitiveMesh::Box));
    EXPECT_EQ(f.meshes[0].color, Color(1, 0, 0));
    EXPECT_EQ(f.meshes[1].mesh, MeshIdOf(PrimitiveMesh::Cylinder));
    // glm matrices are stored by column: column 3 holds the translation, and without rotation
    // element [0][0] is the x scale.
    EXPECT_EQ(Vec3(f.meshes[1].model[3]), Vec3(0, 3, 0));
    EXPECT_FLOAT_EQ(f.meshes[1].model[0][0], 2);
    EXPECT_EQ(f.meshes[1].emission, Color(0.5f, 0.5f, 0, 1));
    EXPECT_FALSE(f.meshes[1].castShadows);
    // Turning off casting must leave receiving as it was.
    EXPECT_TRUE(f.meshes[1].receiveShadows);

    parent->SetActive(true);
    // Shown, Moved and now Child.
    EXPECT_EQ(Build().meshes.size(), 3u);
}

// The builder visits the renderers listed on enable: destroyed ones leave, re-enabled ones come
// back, and a second enable of the same renderer does not draw it twice.
TEST_F(RenderFrameBuilderTest, DestroyedAndReenabledRenderersFollowTheirObjects) {
    MeshRenderer* a = Mesh("A", PrimitiveMesh::Box, {1, 0, 0});
    MeshRenderer* b = Mesh("B", PrimitiveMesh::Sphere, {0, 1, 0});
    Mesh("C", PrimitiveMesh::Cone, {0, 0, 1});
    // Destroy only marks the object, and it leaves the scene in the next frame, hence the Frame
    // call before counting.
    engine->Destroy(b->gameObject());
    Frame();  // the destruction is flushed
    ASSERT_EQ(Build().meshes.size(), 2u);
    // Both switches are turned off, then only the component's is turned on again. Drawing needs
    // both, so C alone remains.
    a->SetEnabled(false);
    a->gameObject().SetActive(false);
    a->SetEnabled(true);  // on an inactive object: still not drawn
    EXPECT_EQ(Build().meshes.size(), 1u);
    // A was first in the list before. Coming back puts it at the end, so the cone now precedes the
    // box.
    a->gameObject().SetActive(true);
    RenderFrame f = Build();
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].mesh, MeshIdOf(PrimitiveMesh::Cone));
    EXPECT_EQ(f.meshes[1].mesh, MeshIdOf(PrimitiveMesh::Box)) << "in the order they were enabled";
}

TEST_F(RenderFrameBuilderTest, TheFirstEnabledDirectionalLightIsTheSunOthersAreLocal) {
    SceneObject* off = Create("OffSun");
    auto* offSun = off->AddComponent<Light>();
    offSun->type = LightType::Directional;
    // A disabled directional light comes before the real sun, so picking the first directional
    // light without looking at its state would fail here.
    offSun->SetEnabled(false);
    SceneObject* s = Create("Sun");
    auto* sun = s->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1, 0.9f, 0.8f};
    sun->intensity = 1.2f;
    s->transform().SetRotation(math::Euler(90, 0, 0));  // straight down
    Create("Sun2")->AddComponent<Light>()->type = LightType::Directional;
    SceneObject* lamp = Create("Lamp");
    auto* spot = lamp->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->range = 25;
    spot->spotAngle = 50;
    lamp->transform().SetPosition({2, 4, 6});
    Create("Dark")->AddComponent<Light>()->SetEnabled(false);

    RenderFrame f = Build();
    EXPECT_TRUE(f.sun.enabled);
    // The direction comes out of a rotation, so it is compared with a tolerance rather than
    // exactly.
    EXPECT_NEAR(f.sun.direction.y, -1, 1e-5f);
    EXPECT_EQ(f.sun.color, Color(1, 0.9f, 0.8f));
    EXPECT_FLOAT_EQ(f.sun.intensity, 1.2f);
    // Only the spot is listed. Sun2 is enabled and directional, yet it neither replaces the first
    // sun nor becomes a local light, and the disabled lights are missing too.
    ASSERT_EQ(f.lights.size(), 1u);
    EXPECT_EQ(f.lights[0].type, LocalLightType::Spot);
    EXPECT_EQ(f.lights[0].position, Vec3(2, 4, 6));
    EXPECT_FLOAT_EQ(f.lights[0].range, 25);
    EXPECT_FLOAT_EQ(f.lights[0].spotAngle, 50);

    sun->SetEnabled(false);
    Create("Sun2")->SetActive(false);
    scene().Find("Sun2")->SetActive(false);
    EXPECT_FALSE(Build().sun.enabled);
}

TEST_F(RenderFrameBuilderTest, RenderSettingsSetSkyFogAndAmbientAndQualityComesFromTheProject) {
    auto* rs = Create("Env")->AddComponent<RenderSettings>();
    rs->skyZenith = {0.1f, 0.2f, 0.3f};
    rs->fog = true;
    rs->fogColor = {0.9f, 0.6f, 0.3f};
    rs->fogStart = 10;
    rs->fogEnd = 90;
    rs->ambientColor = {0.2f, 0.2f, 0.25f};
    // The settings component needs no link to the camera: the builder finds it in the scene and
    // copies its sky and fog into the camera's part of the frame, and its ambient colour into the
    // frame itself.
    RenderFrame f = Build();
    EXPECT_EQ(f.camera.sky.zenith, Color(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(f.camera.fog.enabled);
    EXPECT_EQ(f.camera.fog.color, Color(0.9f, 0.6f, 0.3f));
    EXPECT_FLOAT_EQ(f.camera.fog.end, 90);
    EXPECT_EQ(f.ambient, Color(0.2f, 0.2f, 0.25f));

    ProjectSettings p;
    // The values after the name are shadow resolution, shadow distance, render scale and MSAA
    // samples, as the checks below read them.
    p.qualityLevels = {{"Low", 512, 40, 0.75f, 0}, {"High", 2048, 110, 1, 4}};
    // Index 7 in a list of two falls back to index 1 instead of reading past the end.
    const RenderQuality low = QualitySettings::For(p, 0), high = QualitySettings::For(p, 7);
    EXPECT_EQ(low.shadowResolution, 512);
    EXPECT_FLOAT_EQ(low.shadowDistance, 40);
    EXPECT_FLOAT_EQ(low.renderScale, 0.75f);
    EXPECT_EQ(low.msaaSamples, 0);
    EXPECT_EQ(high.shadowResolution, 2048);  // clamped to the last level
    EXPECT_EQ(high.msaaSamples, 4);

    StartEngine(CRASHWAVE_CONTENT_DIR);  // the project's Low, Medium, High
    EXPECT_EQ(Content::Of(*engine).project().qualityLevels.size(), 3u);
    // The engine starts on index 2, the last of the project's three levels.
    EXPECT_EQ(engine->qualityLevel(), 2);
    QualitySettings::SetQualityLevel(*engine, 0);
    EXPECT_EQ(engine->qualityLevel(), 0);
    EXPECT_LT(QualitySettings::CurrentOf(*engine).renderScale, 1);
    EXPECT_EQ(QualitySettings::CurrentOf(*engine).msaaSamples, 0);
    // Setting clamps as well: 9 is stored as 2, so the level read back is a valid index.
    QualitySettings::SetQualityLevel(*engine, 9);
    EXPECT_EQ(engine->qualityLevel(), 2);
    EXPECT_EQ(QualitySettings::CurrentOf(*engine).shadowResolution, 2048);
}

TEST_F(RenderFrameBuilderTest, ComponentsLoadFromDataWithClearErrors) {
    test::TempContent files;
    // The text uses several forms the loader takes: a mesh by primitive name, a colour as a hex
    // string, a start speed as a range of two numbers and bursts as objects.
    files.Write("scenes/Level.json", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 2, -5],
         "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300}]},
        {"name": "Ground", "scale": [3, 1, 3], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#4a7a3a"}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": "Directional"}]},
        {"name": "Dust", "components": [{"type": "ParticleSystem", "startSpeed": [1, 2], "shape": {"shape": "sphere", "radius": 1},
                                         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]}, "blend": "additive"}]}
    ]})");
    StartEngine(files.path());
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Level")) << SceneManager::Of(*engine).lastError();
    // The particle system needs a step before the frame is built, so that its burst at time 0 has
    // put its particles in.
    Frame();
    RenderFrame f = Build();
    EXPECT_FLOAT_EQ(f.camera.fieldOfView, 50);
    EXPECT_FLOAT_EQ(f.camera.farClip, 300);
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].mesh, MeshIdOf(PrimitiveMesh::Plane));
    ASSERT_EQ(f.particles.size(), 1u);
    EXPECT_EQ(f.particles[0].blend, ParticleBlend::Additive);
    // The rate is 0, so all 12 come from the burst.
    EXPECT_EQ(f.particles[0].particles.size(), 12u);

    files.Write("scenes/Level.json",
                R"({"objects": [{"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})");
    // The file has been replaced under the same name, so the engine is started again to load the
    // new text.
    StartEngine(files.path());
    EXPECT_FALSE(SceneManager::Of(*engine).LoadSceneNow("Level"));
    // The message must point to the bad value by its path in the JSON.
    EXPECT_NE(SceneManager::Of(*engine).lastError().find("/objects/0/components/0/mesh"), std::string::npos)
        << SceneManager::Of(*engine).lastError();
    // The scene text never mentions a box, so the name can only come from the message listing what
    // is accepted.
    EXPECT_NE(SceneManager::Of(*engine).lastError().find("\"box\""), std::string::npos)
        << SceneManager::Of(*engine).lastError();
}

TEST_F(RenderFrameBuilderTest, MeshAssetsLoadFromContentAndReachTheFrameThroughTheResolver) {
    test::TempContent files;
    // A tetrahedron: 4 shared positions and 12 indices, which make 4 triangles. It gives no
    // normals, so the loader has to make them.
    files.Write("meshes/wedge.json", R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
                                         "indices": [0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3]})");
    // Index 7 is out of range with only three positions.
    files.Write("meshes/broken.json", R"({"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 7]})");
    files.Write("scenes/Level.json", R"({"objects": [
        {"name": "Ramp", "components": [{"type": "MeshRenderer", "mesh": {"asset": "mesh/wedge"}, "color": [0, 0, 1]}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
    StartEngine(files.path());
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Level")) << SceneManager::Of(*engine).lastError();
    auto* ramp = scene().Find("Ramp")->GetComponent<MeshRenderer>();
    // The asset is set only when the mesh comes from content, so it is checked before it is read
    // through.
    ASSERT_TRUE(ramp->mesh.asset);
    EXPECT_EQ(ramp->mesh.asset->data.TriangleCount(), 4u);
    // 4 triangles with 3 corners each give 12, since corners that share a position need different
    // normals for flat faces.
    EXPECT_EQ(ramp->mesh.asset->data.normals.size(), 12u);  // made flat: a vertex per corner

    RenderFrame f = Build();  // no resolver: content meshes are left out
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].mesh, MeshIdOf(PrimitiveMesh::Box));

    int asked = 0;
    // Stands where a renderer would turn an asset into its own mesh id. The 100 is an arbitrary id
    // that the frame must carry unchanged, and the counter shows how often the builder asks.
    const MeshResolver resolve = [&](MeshAsset& a) {
        ++asked;
        EXPECT_EQ(a.name, "wedge");
        return MeshId(100);
    };
    // The same frame is filled again. It already held one mesh, so a size of 2 also shows that
    // Build replaces the old contents instead of adding to them.
    RenderFrameBuilder::Build(scene(), 64, 64, RenderQuality{}, f, &resolve);
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].mesh, 100u);
    EXPECT_EQ(f.meshes[0].color, Color(0, 0, 1));
    // Once for the ramp. The box is a primitive and needs no resolver.
    EXPECT_EQ(asked, 1);

    files.Write(
        "scenes/Level.json",
        R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": {"asset": "mesh/broken"}}]}]})");
    StartEngine(files.path());
    // One bad mesh fails the whole load, and the message names the mesh file rather than just the
    // scene that refers to it.
    EXPECT_FALSE(SceneManager::Of(*engine).LoadSceneNow("Level"));
    EXPECT_NE(SceneManager::Of(*engine).lastError().find("broken.json"), std::string::npos)
        << SceneManager::Of(*engine).lastError();
}

}  // namespace
}  // namespace cw
