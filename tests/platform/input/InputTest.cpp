// Input on its own: the labels that text naming keys and a pad's buttons is given, the player's
// key map and the choosing of a key; and the key map's place in the preference store.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMapStore.h"
#include "platform/prefs/PrefStore.h"

namespace cw {
namespace {

TEST(InputTest, TextNamesKeysByTheLabelsOfThePlayersLayout) {
    Input in;
    in.SetKeyLabel("w", "Z");
    in.SetKeyLabel("a", "Q");
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"{w}  drive  {a} {d}  steer", "Z  drive  Q D  steer"},  // a key with no label reads as its name
        {"{space}  handbrake", "Space  handbrake"},
        {"no keys", "no keys"},
        {"{}, {w", "{}, {w"},  // no name, and a brace left open, stay as written
        {"{left shift}", "Left shift"},
        {"{a{w}", "{aZ"},
        {"{up} {w}  drive", "\u2191 Z  drive"},  // the arrows have glyphs
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(in.LabelKeys(c.text), c.shown) << c.text;

    in.SetKeyLabel("w", "");
    EXPECT_EQ(in.KeyLabel("w"), "W") << "an empty label forgets the layout's";
    EXPECT_EQ(in.KeyLabel("left shift"), "Left shift");
}

TEST(InputTest, TextNamesAPadsButtonsAsThePadInThePlayersHandsPrintsThem) {
    Input in;
    const char* text = "{pad:righttrigger}  drive  {pad:a}  select  {pad:b}  back  {pad:start}  pause  {pad:guide}";
    struct Case {
        ControllerKind kind;
        const char* shown;
    };
    const Case cases[] = {
        {ControllerKind::Xbox, "RT  drive  A  select  B  back  Start  pause  Guide"},  // an unknown name reads as itself
        {ControllerKind::PlayStation, "R2  drive  \u2715  select  \u25CB  back  Options  pause  Guide"},
        {ControllerKind::Nintendo, "ZR  drive  A  select  B  back  +  pause  Guide"},  // by label, as SDL gives them
    };
    EXPECT_EQ(in.controllerKind(), ControllerKind::Xbox) << "until a device layer says";
    for (const Case& c : cases) {
        in.SetControllerKind(c.kind);
        EXPECT_EQ(in.LabelKeys(text), c.shown);
    }
    EXPECT_EQ(in.LabelKeys("{pad:}  {w}"), "{pad:}  W") << "no button's name: only the key is read";

    // A browser names a pad's maker in its id, each its own way.
    const std::pair<const char*, ControllerKind> ids[] = {
        {"DUALSHOCK 4 Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)", ControllerKind::PlayStation},
        {"054c-0ce6-DualSense Wireless Controller", ControllerKind::PlayStation},
        {"Pro Controller (STANDARD GAMEPAD Vendor: 057e Product: 2009)", ControllerKind::Nintendo},
        {"057E-2009-Pro Controller", ControllerKind::Nintendo},
        {"Xbox 360 Controller (XInput STANDARD GAMEPAD)", ControllerKind::Xbox},
        {"045e-028e-Microsoft X-Box 360 pad", ControllerKind::Xbox},
        {"054c0-x Vendor: 54c", ControllerKind::Xbox},  // no four hex digits standing alone
        {"", ControllerKind::Xbox},
    };
    for (const auto& [id, kind] : ids) EXPECT_EQ(ControllerKindOfVendor(VendorOfGamepadId(id)), kind) << id;
}

// Drive on the vertical axis (up or w ahead, down or s back) and Submit on return.
void Drive(Input& in) {
    InputSettings settings;
    settings.axes.push_back({"Vertical", {"up", "w"}, {"down", "s"}, {}, {}, false});
    settings.buttons.push_back({"Submit", {"return"}, {}, {}, {}, false});
    in.Configure(settings);
}

float AxisWith(Input& in, const std::string& key) {
    in.SetKey(key, true);
    in.PollInput();
    const float v = in.GetAxis("Vertical");
    in.SetKey(key, false);
    in.PollInput();
    return v;
}

TEST(InputTest, KeysTradePlacesSoNoneIsLostAndNonePlaysTwoParts) {
    Input in;
    Drive(in);
    in.RemapKey("w", "i");
    EXPECT_EQ(AxisWith(in, "i"), 1) << "i drives";
    EXPECT_EQ(AxisWith(in, "w"), 0) << "w took i's part, which is none";
    EXPECT_EQ(AxisWith(in, "up"), 1) << "the other key of the part is untouched";
    EXPECT_EQ(in.KeyFor("w"), "i");
    EXPECT_EQ(in.KeyFor("i"), "w");
    EXPECT_EQ(in.LabelKeys("{w}  drive"), "I  drive");

    in.RemapKey("s", "i");  // i already drives: it brakes now, and s's key drives
    EXPECT_EQ(AxisWith(in, "i"), -1);
    EXPECT_EQ(AxisWith(in, "s"), 1);
    EXPECT_EQ(AxisWith(in, "w"), 0);
    const std::map<std::string, std::string> traded = {{"i", "w"}, {"s", "i"}, {"w", "s"}};
    EXPECT_EQ(in.keyMap(), traded);

    in.SetKeyLabel("i", "I*");
    EXPECT_EQ(in.KeyLabel("s"), "I*") << "the label of the key now playing the part";
    in.RemapKey("w", "w");
    in.RemapKey("s", "s");
    EXPECT_TRUE(in.keyMap().empty()) << "every key back in its place: " << in.keyMap().size();
    in.RemapKey("w", "left");  // an arrow: the hint names what each key does now
    EXPECT_EQ(in.LabelKeys("{up} {w}  drive  {left} {right} {a} {d}  steer"), "\u2191 \u2190  drive  W \u2192 A D  steer");
    in.ClearKeyMap();
    EXPECT_EQ(AxisWith(in, "w"), 1);
}

TEST(InputTest, ACaughtKeyGoesToTheCaptureAndToNoBindingUntilReleased) {
    Input in;
    Drive(in);
    in.SetKey("return", true);  // the press that asked for the capture, still held
    in.PollInput();
    const int ticket = in.CaptureNextKey();
    EXPECT_TRUE(in.KeyCaptureOpen(ticket));
    EXPECT_EQ(in.TakeCapturedKey(ticket), "") << "nothing caught yet";
    in.SetKey("return", false);
    in.SetKey("w", true);
    in.SetKey("s", true);  // after the capture: a key like any other
    in.PollInput();
    EXPECT_EQ(in.GetAxis("Vertical"), -1) << "w went to the capture";
    EXPECT_EQ(in.TakeCapturedKey(ticket), "w");
    EXPECT_EQ(in.TakeCapturedKey(ticket), "") << "taken once";
    EXPECT_FALSE(in.KeyCaptureOpen(ticket));
    in.SetKey("s", false);
    in.PollInput();
    EXPECT_EQ(in.GetAxis("Vertical"), 0) << "w is still out while held";
    in.SetKey("w", false);
    EXPECT_EQ(AxisWith(in, "w"), 1) << "and back once released";

    const int first = in.CaptureNextKey();
    const int second = in.CaptureNextKey();
    EXPECT_FALSE(in.KeyCaptureOpen(first)) << "a new capture ends the one before";
    in.CancelKeyCapture(first);
    EXPECT_TRUE(in.KeyCaptureOpen(second)) << "an ended capture cannot cancel the next";
    in.CancelKeyCapture(second);
    EXPECT_EQ(AxisWith(in, "w"), 1) << "a cancelled capture catches nothing";
}

class KeyMapStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Drive(in); }
    PrefStore prefs{":memory:"};
    Input in;
};

TEST_F(KeyMapStoreTest, TheMapGoesToTheStoreAndComesBack) {
    in.RemapKey("w", "i");
    KeyMapStore::Save(in, prefs);
    EXPECT_EQ(prefs.GetString(KeyMapStore::kPrefKey), R"({"i":"w","w":"i"})");
    Input next;
    KeyMapStore::Load(next, prefs);
    EXPECT_EQ(next.keyMap(), in.keyMap());

    in.ClearKeyMap();
    KeyMapStore::Save(in, prefs);
    EXPECT_FALSE(prefs.HasKey(KeyMapStore::kPrefKey)) << "the keys in their places store nothing";
}

TEST_F(KeyMapStoreTest, AMapThatCannotBeReadIsSaidAndKeptAndTheKeysStayInPlace) {
    struct Case {
        const char* stored;
        const char* said;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"(["w", "i"])", "not a JSON object"},
        {R"({"w": 7})", R"(maps "w" to 7)"},
        {R"({"w": ""})", R"(maps "w" to "")"},
        {R"({"": "i"})", R"(maps "" to "i")"},
        {R"({"w": "i"})", "not keys trading places"},  // i's part has no key
        {R"({"w": "i", "s": "i", "i": "w"})", "not keys trading places"},
    };
    for (const Case& c : cases) {
        prefs.SetString(KeyMapStore::kPrefKey, c.stored);
        in.RemapKey("s", "k");  // a load starts from the keys in their places
        Log::Capture cap;
        KeyMapStore::Load(in, prefs);
        EXPECT_TRUE(in.keyMap().empty()) << c.stored;
        ASSERT_EQ(cap.errorLines().size(), 1u) << c.stored;
        EXPECT_NE(cap.errorLines()[0].find("KeyMap"), std::string::npos) << cap.errorLines()[0];
        EXPECT_NE(cap.errorLines()[0].find(c.said), std::string::npos) << cap.errorLines()[0];
        EXPECT_EQ(prefs.GetString(KeyMapStore::kPrefKey), c.stored) << "kept for the player to mend";
    }
    prefs.SetInt(KeyMapStore::kPrefKey, 3);
    Log::Capture cap;
    KeyMapStore::Load(in, prefs);
    EXPECT_EQ(cap.errorLines().size(), 1u) << "a number where the map belongs";
}

}  // namespace
}  // namespace cw
