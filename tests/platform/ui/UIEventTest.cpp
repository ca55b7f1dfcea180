/*
 * Exercises UI events whose calls are named in data: a target object, a component type, an
 * operation and perhaps an argument. MenuProbe offers operations through Reflect and records each
 * call, so the tests can compare what ran and in which order. Some tests write a template to
 * temporary content, start an engine on it and either instantiate it or expect a ContentError.
 * Others build the event in code to check what happens with a destroyed target or an out-of-range
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/Reflect.h"

namespace cw {
namespace {

// A menu controller offering operations to designer-bound calls.
class MenuProbe : public Component {
public:
    // What ran, in order, with arguments written out. The tests compare this list as a whole, so a
    // changed order fails as well as a missing call.
    std::vector<std::string> calls;
    void Next() { calls.push_back("Next"); }
    void Select(int i) { calls.push_back("Select " + std::to_string(i)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    UIImage* picked = nullptr;
    // Accepts null and records it as such, so an unresolved reference shows up in the list instead
    // of crashing the probe.
    void Pick(UIImage* img) {
        picked = img;
        calls.push_back("Pick " + (img ? img->gameObject().Path() : std::string("null")));
    }
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    // These names are what "operation" in the content must match. Whether a call may carry an
    // argument, and of which type, follows from the method's signature: Next takes none and Select
    // takes an int.
    static void Reflect(TypeBuilder<MenuProbe>& t) {
        t.Op("Next", &MenuProbe::Next)
            .Op("Select", &MenuProbe::Select)
            .Op("Say", &MenuProbe::Say)
            .Op("Pick", &MenuProbe::Pick)
            .Op("Volume", &MenuProbe::Volume);
    }
};

// The references start at the root's name, "menu", and must point into the clone after
// instantiation. Go has one call for each kind of argument: none, int, string and component
// reference. Volume has one call without an argument and one with a fixed 0.5, to show which value
// wins.
const char* kMenu = R"({"name": "menu", "components": [{"type": "Canvas"}, {"type": "MenuProbe"}], "children": [
    {"name": "Low", "components": [{"type": "UIRect"}, {"type": "Image"}]},
    {"name": "Go", "components": [
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300], "sizeDelta": [200, 80]},
        {"type": "Image"},
        {"type": "Button", "onClick": [
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Next"},
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Select", "arg": 3},
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Say", "arg": "hi"},
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Pick", "arg": {"ref": "menu/Low", "component": "Image"}}
        ]}]},
    {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Volume"},
            {"target": {"ref": "menu"}, "component": "MenuProbe", "operation": "Volume", "arg": 0.5}
        ]}]}
]})";

class UIEventTest : public test::UITest {
protected:
    // Makes the probe known under the name used by the templates and by the hand-built calls.
    // Without it "MenuProbe" would be an unknown component type.
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<MenuProbe>(types, "MenuProbe"); }
    test::TempContent files;
};

TEST_F(UIEventTest, DesignerCallsFromATemplateRunAfterTheListenersOnTheClone) {
    files.Write("templates/menu.json", kMenu);
    // Starts an engine on the files just written. The template must exist on disk before it is
    // asked for below.
    StartEngine(files.path());
    SceneObject* menu = Instantiate(*Content::Of(*engine).Template("menu"));
    auto* probe = menu->GetComponent<MenuProbe>();
    auto* go = menu->transform().Find("Go")->gameObject().GetComponent<Button>();
    go->onClick.AddListener([&] { probe->calls.push_back("listener"); });

    Tap(Screen({300, 300}));
    // The listener comes first although it was added after the designer calls had been loaded, so
    // the order is by kind and not by time of adding.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"listener", "Next", "Select 3", "Say hi", "Pick menu/Low"}));
    EXPECT_TRUE(Content::Of(*engine).Template("menu")->GetComponent<MenuProbe>()->calls.empty())
        << "the clone's calls target the clone";
    EXPECT_EQ(probe->picked, menu->transform().Find("Low")->gameObject().GetComponent<UIImage>())
        << "and pass the clone's own image";

    // RemoveAllListeners leaves the designer calls in place.
    probe->calls.clear();
    go->onClick.RemoveAllListeners();
    go->onClick.Invoke();
    // Next, Select, Say and Pick. A fifth entry would mean that the listener had survived.
    EXPECT_EQ(probe->calls.size(), 4u);

    // A slider hands its value to a call without an argument of its own.
    probe->calls.clear();
    menu->transform().Find("Volume")->gameObject().GetComponent<Slider>()->SetValue(0.25f);
    // The first call has no argument and receives 0.25 from the slider. The second keeps its own
    // 0.5 whatever the slider says. std::to_string writes six decimals.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Volume 0.250000", "Volume 0.500000"}));
    EXPECT_TRUE(log.errorLines().empty());
}

TEST_F(UIEventTest, BadCallsAreContentErrorsNamingThePlace) {
    struct Case {
        const char* call;
        const char* error;
    };
    // Each error gives the path to the faulty member, with 0 as the index of the sole call. A
    // missing target has no member to point at, so that path ends at the call itself.
    const Case cases[] = {
        {R"({"target": {"ref": "m"}, "component": "Nope", "operation": "Next"})",
         "/onClick/0/component: unknown component type \"Nope\""},
        {R"({"target": {"ref": "m"}, "component": "MenuProbe", "operation": "Jump"})",
         "/onClick/0/operation: MenuProbe offers no operation \"Jump\""},
        {R"({"target": {"ref": "m"}, "component": "MenuProbe", "operation": "Select", "arg": "x"})",
         "/onClick/0/arg: MenuProbe.Select takes an int argument, got \"x\""},
        {R"({"target": {"ref": "m"}, "component": "MenuProbe", "operation": "Next", "arg": 1})",
         "/onClick/0/arg: MenuProbe.Next takes no argument, got 1"},
        {R"({"target": {"ref": "m/B"}, "component": "MenuProbe", "operation": "Next"})",
         "/onClick/0/target: m/B has no MenuProbe component"},
        {R"({"component": "MenuProbe", "operation": "Next"})", "/onClick/0: a UI call needs a \"target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The call is spliced in as the one entry of the button's onClick list. The file is
        // overwritten for each case, and the new engine below then reads that version.
        files.Write("templates/m.json",
                    std::string(R"({"name": "m", "components": [{"type": "MenuProbe"}], "children": [
            {"name": "B", "components": [{"type": "Button", "onClick": [)") +
                        c.call + "]}]}]}");
        StartEngine(files.path());
        try {
            Content::Of(*engine).Template("m");
            // A non-fatal failure, so a case that loads by mistake is reported and the remaining
            // ones still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("m.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(UIEventTest, CallsOnAGoneTargetAreSkipped) {
    SceneObject* target = Create("Target");
    auto* probe = target->AddComponent<MenuProbe>();
    UIEvent<> ev;
    // The empty last member means the call has no argument of its own.
    ev.persistent().calls.push_back({Ref<Object>(target), "MenuProbe", "Next", {}});
    ev.Invoke();
    EXPECT_EQ(probe->calls.size(), 1u);
    // The probe goes with its object, so the pointer must not be read from here on. Only the log
    // can be checked after the second Invoke.
    scene().DestroyNow(*target);
    ev.Invoke();
    // A gone target is skipped silently, not reported as an error.
    EXPECT_TRUE(log.errorLines().empty());
}

// A slider's float reaching an int operation is cut toward zero and held inside int's range.
TEST_F(UIEventTest, SliderValuesReachIntOperationsInsideIntsRange) {
    SceneObject* target = Create("Target");
    auto* probe = target->AddComponent<MenuProbe>();
    UIEvent<float> ev;
    ev.persistent().calls.push_back({Ref<Object>(target), "MenuProbe", "Select", {}});
    // 3e9 is above the largest int, 2147483647, and stops there; -3e9 stops at the smallest; NaN
    // becomes 0. A bare cast of these three would be undefined behaviour in C++.
    for (float v : {2.9f, -2.9f, 3e9f, -3e9f, std::nanf("")}) ev.Invoke(v);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Select 2", "Select -2", "Select 2147483647", "Select -2147483648",
                                                      "Select 0"}));
}

}  // namespace
}  // namespace cw
