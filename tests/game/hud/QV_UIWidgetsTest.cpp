/*
 * Checks the small HUD widgets one at a time on a bare engine with a canvas: the toast, the slider
 * label, the key shortcut, the camera-facing health bar and the points popup. A test wires its
 * widget by hand or from a template, lets frames or seconds pass and reads the visible result. The
 * health bars also need an explicit BeforeDraw call, because plain frames here do not turn them.
 */
#include <gtest/gtest.h>

#include "game/hud/QV_SliderTextReader.h"
#include "game/hud/QV_UIHealth.h"
#include "game/hud/QV_UIInfo.h"
#include "game/hud/QV_UIKeyInvoker.h"
#include "game/hud/QV_UIPoints.h"
#include "platform/content/Messages.h"
#include "platform/core/Frustum.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class WidgetsTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The project file defines the Submit button that the shortcut test presses and the
        // MainCamera tag the health bars look for. Both files must exist before the engine starts.
        files.Write("project.json", R"({"scenes": ["Level"], "tags": ["Untagged", "MainCamera"],
            "input": {"buttons": [{"name": "Submit", "keys": ["return"]}]}})");
        files.Write("templates/Points.json", R"({"name": "Points", "components": [{"type": "QV_UIPoints"}],
            "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
        StartEngine(files.path());
        canvas = Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void MainCamera(const Vec3& at) {
        SceneObject* camObj = Create("Main");
        // The tag is what makes this camera the main one.
        camObj->tag = "MainCamera";
        camObj->AddComponent<Camera>();
        camObj->transform().SetPosition(at);
    }
    // A toast: the component on its object, the panel (a canvas group) below it with two labels.
    QV_UIInfo* MakeToast(bool labels = true) {
        SceneObject* o = Create("Toast", canvas);
        SceneObject* panel = Create("Panel", o);
        auto* info = o->AddComponent<QV_UIInfo>();
        // The panel is a child of the toast, so hiding it leaves the object that carries the
        // component active and able to run its timer.
        info->root = panel->AddComponent<CanvasGroup>();
        if (labels) {
            info->title = Create("Title", panel)->AddComponent<Text>();
            info->description = Create("Description", panel)->AddComponent<Text>();
        }
        info->SetEnabled(false);  // enabled again now that it is wired: it starts hidden
        info->SetEnabled(true);
        return info;
    }
    bool Shown(QV_UIInfo* info) const { return info->root->gameObject().activeSelf(); }
    test::TempContent files;
    SceneObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ToastStaysForItsActiveTimeOfGameTime) {
    QV_UIInfo* info = MakeToast();
    EXPECT_FALSE(Shown(info));
    struct Case {
        float timeScale, seconds;
        bool shown;
    };
    // The toast lasts two seconds of game time. At half speed 3.9 s counts as 1.95 and it still
    // shows, while 4.2 s counts as 2.1 and it is gone; at scale 0 even 10 s count as nothing.
    for (const Case c : {Case{1, 1.9f, true}, Case{1, 2.1f, false}, Case{0, 10, true}, Case{0.5f, 3.9f, true},
                         Case{0.5f, 4.2f, false}}) {
        SCOPED_TRACE(std::to_string(c.timeScale) + " x " + std::to_string(c.seconds));
        engine->timeState().SetTimeScale(1);
        Frame();
        engine->timeState().SetTimeScale(c.timeScale);
        info->Show("Bought", "Ram Spikes");
        EXPECT_TRUE(Shown(info));
        EXPECT_EQ(info->title->text, "Bought");
        EXPECT_EQ(info->description->text, "Ram Spikes");
        RunSeconds(c.seconds);
        EXPECT_EQ(Shown(info), c.shown);
        engine->timeState().SetTimeScale(1);
        // Back at normal speed, 2.5 s outlasts any time left on the timer, so the next case starts
        // with a hidden toast and no routine still running.
        RunSeconds(2.5f);
        EXPECT_FALSE(Shown(info));
    }
}

TEST_F(WidgetsTest, ASecondToastReplacesTheTextsAndTheFirstTimerHidesThePanel) {
    QV_UIInfo* info = MakeToast();
    Frame();
    info->Show("First", "one");
    RunSeconds(0.5f);
    info->Show("Second", "two");
    EXPECT_EQ(info->title->text, "Second");
    // 0.5 + 1.4 = 1.9 s after the first Show the panel is still up. The next 0.2 s take it to 2.1
    // s and hide it, only 1.6 s after the second Show.
    RunSeconds(1.4f);
    EXPECT_TRUE(Shown(info));
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown(info));  // the first routine ran out while the second still counts
    EXPECT_EQ(info->description->text, "two");
}

TEST_F(WidgetsTest, AToastWithoutItsLabelsSaysSoAndShowsNothing) {
    QV_UIInfo* info = MakeToast(false);
    info->Show("a", "b");
    EXPECT_FALSE(Shown(info));
    EXPECT_EQ(log.errorLines(), std::vector<std::string>{"Texts are not found!"});
}

TEST_F(WidgetsTest, ToastInstanceIsTheFirstActiveOne) {
    // The pointer is static and may outlast a test, so it is cleared before checking that a scene
    // without a toast gives null.
    QV_UIInfo::instance = nullptr;
    EXPECT_EQ(QV_UIInfo::Instance(), nullptr);
    QV_UIInfo* a = MakeToast();
    EXPECT_EQ(QV_UIInfo::Instance(), a);
    // The cached toast is destroyed, so the lookup has to drop it and find the new one.
    Destroy(&a->gameObject());
    QV_UIInfo* b = MakeToast();
    Frame();
    EXPECT_EQ(QV_UIInfo::Instance(), b);
}

TEST_F(WidgetsTest, SliderLabelRoundsUp) {
    SceneObject* bar = Create("Bar", canvas);
    auto* slider = bar->AddComponent<Slider>();
    // The minimum is lowered so that -0.5 is not clamped to 0 before it reaches the label. Rounded
    // up it must read "0", without a minus sign.
    slider->SetMinValue(-1);
    slider->SetMaxValue(10);
    SceneObject* labelObj = Create("Label", bar);
    auto* text = labelObj->AddComponent<Text>();
    labelObj->AddComponent<QV_SliderTextReader>();
    for (auto [value, shown] : {std::pair{2.01f, "3"}, std::pair{3.0f, "3"}, std::pair{-0.5f, "0"}}) {
        slider->SetValue(value);
        Frames(2);
        EXPECT_EQ(text->text, shown) << value;
    }
}

TEST_F(WidgetsTest, KeyShortcutClicksEvenANonInteractableButton) {
    SceneObject* o = Create("Start", canvas);
    auto* button = o->AddComponent<Button>();
    button->interactable = false;
    o->AddComponent<QV_UIKeyInvoker>()->input = "Submit";
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // The button is pressed and not released, so the three later frames check that holding it adds
    // no clicks.
    Input::Of(*engine).PressButton("Submit");
    Frame();
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);  // only in the frame the button went down
}

TEST_F(WidgetsTest, HealthBarFacesTheMainCamera) {
    MainCamera(Vec3(10, 5, -20));
    SceneObject* bar = Create("HPBar");
    bar->transform().SetPosition(Vec3(2, 1, 3));
    bar->AddComponent<QV_UIHealth>();
    Frames(2);
    EXPECT_EQ(bar->transform().rotation(), math::Identity());  // nothing drawn yet
    engine->BeforeDraw({});
    // The expected direction runs from the bar to the camera: (10, 5, -20) - (2, 1, 3) = (8, 4,
    // -23). A dot product of 1 between unit vectors means they point the same way.
    EXPECT_NEAR(glm::dot(bar->transform().forward(), glm::normalize(Vec3(8, 4, -23))), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(bar->transform().right(), math::Up), 0.0f, 1e-5f);  // kept upright
}

// Bars turn in drawn frames only, while they are enabled; a destroyed one is gone from the list.
TEST_F(WidgetsTest, HealthBarWaitsForTheNextDrawnFrame) {
    MainCamera(Vec3(0, 0, -10));
    SceneObject* gone = Create("Gone");
    gone->AddComponent<QV_UIHealth>();
    SceneObject* bar = Create("HPBar");
    bar->transform().SetPosition(Vec3(10, 0, 0));
    auto* health = bar->AddComponent<QV_UIHealth>();
    Frames(1);
    // Destroyed before any draw, so the BeforeDraw calls below must cope with a bar that had been
    // registered and is no longer there.
    scene().DestroyNow(*gone);
    health->SetEnabled(false);
    engine->BeforeDraw({});
    EXPECT_EQ(bar->transform().rotation(), math::Identity());
    health->SetEnabled(true);
    Frames(1);
    engine->BeforeDraw({});
    // From the bar at (10, 0, 0) to the camera at (0, 0, -10) is (-10, 0, -10).
    EXPECT_NEAR(glm::dot(bar->transform().forward(), glm::normalize(Vec3(-10, 0, -10))), 1.0f, 1e-5f);
}

TEST_F(WidgetsTest, PointsPopupShowsItsNumberAndIsGoneAfterItsLife) {
    SceneObject* templ = Content::Of(*engine).Template("Points");
    ASSERT_NE(templ, nullptr);
    for (auto [points, shown] : {std::pair{-5, "-5"}, std::pair{120, "120"}, std::pair{0, "0"}}) {
        SceneObject* popup = Instantiate(*templ, Vec3(1, 2, 3), math::Identity());
        // The return value counts the receivers, so exactly one component took the number.
        EXPECT_EQ(SendMessage(*popup, "Display", Arg(points), Receiver::Required), 1);
        EXPECT_EQ(popup->GetComponentInChildren<Text>()->text, shown);
        Ref<SceneObject> ref(popup);
        // The popup's life ends between 0.9 and 1.1 s. The Ref turns false once its object is
        // destroyed, which a raw pointer could not tell.
        RunSeconds(0.9f);
        EXPECT_TRUE(ref);
        RunSeconds(0.2f);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
}  // namespace cw
