/*
 * Writes scene, template and data asset files to a temporary content directory, starts an engine
 * on it and checks what loading them gives. Good files are compared field by field with the
 * objects built from them. Bad ones must fail with an exact message that names file, place and
 * problem, including input nested or sized far beyond the limits. The last tests cover when a
 * scene change takes effect: at once, at the end of the frame, or after a fixed number of frames
 * with a worker thread parsing. Most tests go through Load, so other files they need are written
 * before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/Reflect.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

struct Stat {
    std::string name;
    float value = 0;
    static void Reflect(TypeBuilder<Stat>& t) { t.Field("name", &Stat::name).Field("value", &Stat::value); }
};

// Has a field for each kind of value the test files use, so one component type serves both the
// good and the bad cases.
class Probe : public Component {
public:
    float hp = 50;
    int count = 0;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Color tint{1, 1, 1, 1};
    LayerMask mask{1};
    Ref<SceneObject> target;
    Ref<Probe> other;
    std::vector<Stat> stats;
    int copies = 0;
    // The third argument of a field is an upper limit: at most 3 entries in stats and at most 10
    // for copies. A larger value is refused with an error, not cut down to fit.
    static void Reflect(TypeBuilder<Probe>& t) {
        t.Field("hp", &Probe::hp)
            .Field("count", &Probe::count)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("mask", &Probe::mask)
            .Field("target", &Probe::target)
            .Field("other", &Probe::other)
            .Field("stats", &Probe::stats, 3)
            .Field("copies", &Probe::copies, 10);
    }
};
class LoaderTest : public test::EngineTest {
protected:
    void RegisterTestTypes(TypeRegistry& types) override { RegisterComponentType<Probe>(types, "Probe"); }
    // Each call overwrites Level.json and starts a new engine, so objects from an earlier call are
    // gone. Files written before stay in the directory, which lets a test put templates or a
    // second scene there first. A failed load does not stop the test: it leaves ok false and the
    // message in lastError.
    void Load(const std::string& level) {
        files.Write("scenes/Level.json", level);
        StartEngine(files.path());
        ok = SceneManager::Of(*engine).LoadSceneNow("Level");
    }
    test::TempContent files;
    bool ok = false;
};

TEST_F(LoaderTest, LoadsFieldsReferencesAndRecords) {
    // A refers to B and B/C, which come later in the file, so references can only be resolved once
    // the objects exist. A path starts at the top level of the file.
    Load(R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "layer": "Enemy", "tag": "Player", "components": [
            {"type": "Probe", "hp": 120, "count": 4, "flag": true, "label": "hi", "offset": [0, 1, 0],
             "tint": "#ff000080", "mask": ["A", "Weapon"], "target": {"ref": "B/C"},
             "other": {"ref": "B", "component": "Probe"}, "stats": [{"name": "s", "value": 2.5}]}]},
        {"name": "B", "active": false, "components": [{"type": "Probe", "enabled": false}],
         "children": [{"name": "C", "rotation": [0, 90, 0], "scale": 2}]}]})");
    ASSERT_TRUE(ok) << SceneManager::Of(*engine).lastError();
    SceneObject* a = scene().Find("A");
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->hp, 120);
    EXPECT_EQ(p->count, 4);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, Vec3(0, 1, 0));
    // The last two digits of the colour are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    // The two layer names set bits 1 and 4, which makes 2 + 16 = 18. The list replaces the default
    // mask of 1 and is not added to it.
    EXPECT_EQ(p->mask.value, (1u << 1) | (1u << 4));
    EXPECT_EQ(a->layer, 3);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(p->target.get(), scene().Find("B/C"));
    EXPECT_EQ(p->other.get(), scene().Find("B")->GetComponent<Probe>());
    ASSERT_EQ(p->stats.size(), 1u);
    EXPECT_EQ(p->stats[0].value, 2.5f);
    // The object's active state and the component's enabled state are separate keys, and Find
    // reaches inactive objects too.
    EXPECT_FALSE(scene().Find("B")->activeSelf());
    EXPECT_FALSE(scene().Find("B")->GetComponent<Probe>()->enabled());
    // A single number for scale applies to all three axes.
    EXPECT_EQ(scene().Find("B/C")->transform().localScale(), Vec3(2));
}

TEST_F(LoaderTest, NestedTemplatesWithOverridesAndTemplateReferences) {
    // The file gives its root no name, so the root is called after the template, and the inner
    // path starts with that name.
    files.Write("templates/Zombie.json", R"({"components": [{"type": "Probe", "hp": 100, "target": {"ref": "Zombie/Arm"}}],
        "children": [{"name": "Arm", "components": [{"type": "Probe", "hp": 5}]}]})");
    // A component entry of a type the template already has changes just the fields it lists: Big
    // gets hp 300 and keeps the template's target. Overrides reach deeper objects by their path
    // below the root, here Arm.
    Load(R"({"objects": [
        {"template": "Zombie", "name": "Big", "position": [0, 0, 9], "components": [{"type": "Probe", "hp": 300}],
         "overrides": {"Arm": {"components": [{"type": "Probe", "hp": 7}]}}},
        {"name": "Spawner", "components": [{"type": "Probe", "target": {"template": "Zombie"}}]}]})");
    ASSERT_TRUE(ok) << SceneManager::Of(*engine).lastError();
    SceneObject* big = scene().Find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetComponent<Probe>()->hp, 300);
    EXPECT_EQ(big->transform().position().z, 9);
    EXPECT_EQ(scene().Find("Big/Arm")->GetComponent<Probe>()->hp, 7);
    // The template's own inner reference follows the copy.
    EXPECT_EQ(big->GetComponent<Probe>()->target.get(), scene().Find("Big/Arm"));
    // A template reference points at the inert prototype, which keeps its authored values.
    SceneObject* proto = scene().Find("Spawner")->GetComponent<Probe>()->target.get();
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->scene().live());
    // Big's 300 was written to the copy, so the shared prototype still has 100.
    EXPECT_EQ(proto->GetComponent<Probe>()->hp, 100);
    EXPECT_EQ(proto->name, "Zombie");
}

struct BadFile {
    const char* scene;
    const char* expected;  // the whole message after the file name
};

TEST_F(LoaderTest, BadFilesNameTheFileThePlaceAndTheProblem) {
    // The place is a path of keys and zero-based indexes down to the bad value. A file that does
    // not parse has no such path, so its message gives line and column instead: in the last case
    // the stray brace is the 14th character.
    const BadFile cases[] = {
        {R"({"objects": [{"components": [{"type": "Probe", "hp": "x"}]}]})",
         "/objects/0/components/0/hp: expected a number, got \"x\""},
        {R"({"objects": [{"components": [{"type": "Probe", "hq": 1}]}]})",
         "/objects/0/components/0/hq: unknown field \"hq\" of Probe"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "Probe", "count": 1.5}]}]})",
         "/objects/0/components/0/count: expected a whole number, got 1.5"},
        {R"({"objects": [{"colour": 1}]})",
         "/objects/0/colour: unknown key \"colour\" (expected name, active, layer, tag, position, rotation, scale, "
         "components, children, template)"},
        {R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position: expected an array of 3 numbers, got [1,2]"},
        {R"({"objects": [{"layer": "Nowhere"}]})", "/objects/0/layer: unknown layer \"Nowhere\""},
        {R"({"objects": [{"components": [{"type": "Probe", "target": {"ref": "Ghost"}}]}]})",
         "/objects/0/components/0/target/ref: no object at \"Ghost\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": {"ref": "A", "component": "Transform"}}]}]})",
         "/objects/0/components/0/other/component: a Transform does not fit this field"},
        {R"({"objects": [{"template": "Missing"}]})",
         "/objects/0/template: no template \"Missing\" (expected content/templates/Missing.json)"},
        {R"({"objects": [{"components": [{"type": "Probe", "stats": [{"name": 3}]}]}]})",
         "/objects/0/components/0/stats/0/name: expected a string, got 3"},
        {R"({"objects": [{"components": [{"type": "Probe", "tint": "red"}]}]})",
         "/objects/0/components/0/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"red\""},
        {R"({"things": []})", "/things: unknown key \"things\" (expected \"objects\")"},
        {R"({"objects": [}})", "line 1, column 14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.scene);
        // The fresh engine for each case keeps one case's message from being taken for the next
        // one's.
        Load(c.scene);
        EXPECT_FALSE(ok);
        EXPECT_EQ(SceneManager::Of(*engine).lastError(), files.path() + "/scenes/Level.json: " + c.expected);
    }
}

// Content that once crashed the game: each is an error naming the file, the place and the problem.
TEST_F(LoaderTest, HostileFilesAreErrorsNotCrashes) {
    // Deep enough to exhaust the stack of a parser that recurses once per level without a limit.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    // Longer than the 255 bytes common file systems allow for a name, so it has to be refused by
    // its length before a file is looked for.
    const std::string longName(300, 'A');
    std::string children;
    // Each child opens an object and an array, two levels. With the two levels around them, level
    // 65 is the opening brace of the 32nd child.
    for (int i = 0; i < 100000; ++i) children += R"({"children": [)";
    for (int i = 0; i < 100000; ++i) children += "]}";
    // The texts have no line breaks, so the offset of the first match plus one is the column.
    auto column = [](const std::string& text, const std::string& what) {
        return "line 1, column " + std::to_string(text.find(what) + 1) + ": ";
    };
    auto column65 = [](const std::string& text) {  // the bracket that opens level 65
        // Closing brackets are not subtracted, which is right only because in both texts the first
        // 65 opening ones come before any closing one. In the deep value five are open before hp,
        // so level 65 is the 60th bracket of the value itself.
        int depth = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] == '[' || text[i] == '{') && ++depth == 65) return "line 1, column " + std::to_string(i + 1) + ": ";
        return std::string("?");
    };
    struct Case {
        std::string what, scene, expected;
    };
    // 1e400 is too large even for a double, so the parser refuses it and the message gives a
    // column. The -1e39 below fits a double but not a float, whose limit is about 3.4e38, so it is
    // caught at the field and the message gives the path.
    const std::string huge = R"({"objects": [{"components": [{"type": "Probe", "hp": 1e400}]}]})";
    const std::string deepValue = R"({"objects": [{"components": [{"type": "Probe", "hp": )" + deep + "}]}]}";
    const std::string deepChildren = R"({"objects": [)" + children + "]}";
    // Each case is beyond one limit. The list of 4 is just one over its limit of 3, while the
    // count of copies is the largest int, so that accepting it would mean an enormous amount of
    // work.
    const Case cases[] = {
        {"beyond double range", huge,
         column(huge, "1e400") + "number overflow parsing '1e400' (beyond the range of a double)"},
        {"beyond float range", R"({"objects": [{"components": [{"type": "Probe", "hp": -1e39}]}]})",
         "/objects/0/components/0/hp: expected a number within the range of a float, got -1e+39"},
        {"beyond int range as a float", R"({"objects": [{"components": [{"type": "Probe", "count": 1e300}]}]})",
         "/objects/0/components/0/count: expected a whole number, got 1e+300"},
        {"a deep value", deepValue, column65(deepValue) + "arrays and objects nest deeper than 64 levels"},
        {"deep children", deepChildren, column65(deepChildren) + "arrays and objects nest deeper than 64 levels"},
        {"a long template name", R"({"objects": [{"template": ")" + longName + R"("}]})",
         "/objects/0/template: a template name of 300 characters (at most 200)"},
        {"a long template reference", R"({"objects": [{"components": [{"type": "Probe", "target": {"template": ")" + longName + R"("}}]}]})",
         "/objects/0/components/0/target/template: a template name of 300 characters (at most 200)"},
        {"an unknown asset kind", R"({"objects": [{"components": [{"type": "Probe", "target": {"asset": "audio/"}}]}]})",
         "/objects/0/components/0/target/asset: asset \"audio/\": unknown asset kind \"audio\""},
        {"an asset without a name", R"({"objects": [{"components": [{"type": "Probe", "target": {"asset": "clip/"}}]}]})",
         "/objects/0/components/0/target/asset: asset \"clip/\": expected a name after \"clip/\""},
        {"an absurd count", R"({"objects": [{"components": [{"type": "Probe", "copies": 2147483647}]}]})",
         "/objects/0/components/0/copies: a count of 2147483647 is more than the game can handle (at most 10)"},
        {"an absurd list", R"({"objects": [{"components": [{"type": "Probe", "stats": [{}, {}, {}, {}]}]}]})",
         "/objects/0/components/0/stats: a list of 4 is more than the game can handle (at most 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.scene);
        EXPECT_FALSE(ok);
        EXPECT_EQ(SceneManager::Of(*engine).lastError(), files.path() + "/scenes/Level.json: " + c.expected);
    }
}

// A wrong-typed value is shown in a few characters, however large or deep it is.
TEST_F(LoaderTest, AWrongTypedValueIsShownShort) {
    std::string big = "[";
    for (int i = 0; i < 200000; ++i) big += (i ? ",[" : "[") + std::to_string(i) + "]";
    big += "]";
    Load(R"({"objects": [{"components": [{"type": "Probe", "hp": )" + big + "}]}]}");
    // The shown text is 40 characters with its three dots: here a bracket and nine elements of
    // four characters, in the string case below a quote and 36 letters.
    EXPECT_EQ(SceneManager::Of(*engine).lastError(), files.path() + "/scenes/Level.json: /objects/0/components/0/hp: "
                                            "expected a number, got [[0],[1],[2],[3],[4],[5],[6],[7],[8],...");
    // The cut falls inside a two-byte character (found by fuzzing: it threw from the message).
    Load(R"({"objects": [{"components": [{"type": "Probe", "hp": ")" + std::string(39, 'a') + "\xc9\x90\"}]}]}");
    EXPECT_EQ(SceneManager::Of(*engine).lastError(), files.path() + "/scenes/Level.json: /objects/0/components/0/hp: "
                                            "expected a number, got \"" + std::string(36, 'a') + "...");
}

// Templates may nest, but a chain of them has an end; the async prefetch walks it without recursion.
TEST_F(LoaderTest, TemplateChainsAreBounded) {
    // T0 to T39 each have a child made from the next template, and the plain T40 ends the chain,
    // which makes it 41 long, past the limit of 32.
    for (int i = 0; i < 40; ++i)
        files.Write("templates/T" + std::to_string(i) + ".json",
                    R"({"children": [{"template": "T)" + std::to_string(i + 1) + R"("}]})");
    files.Write("templates/T40.json", "{}");
    Load(R"({"objects": [{"template": "T0"}]})");
    EXPECT_FALSE(ok);
    EXPECT_NE(SceneManager::Of(*engine).lastError().find("templates nest more than 32 deep"), std::string::npos)
        << SceneManager::Of(*engine).lastError();
    std::set<std::string> seen;
    // Prefetching only collects names and is not held to the depth limit, so it reaches all 41
    // templates, T0 to T40, though building the scene failed.
    Content::Of(*engine).PrefetchTemplates(*Content::Of(*engine).ReadJson(files.path() + "/scenes/Level.json"), seen);
    EXPECT_EQ(seen.size(), 41u);
}

// Before the first frame every scene and data asset is built once: a mistake in a template that
// only a later scene uses stops the start.
TEST_F(LoaderTest, ValidatingTheContentReachesTemplatesOfEveryScene) {
    files.Write("scenes/Menu.json", R"({"objects": [{"name": "M"}]})");
    files.Write("templates/Walker.json", R"({"components": [{"type": "Probe", "hp": "x"}]})");
    // This load fails, since Level uses the broken Walker. The result is not checked; Menu is
    // loaded next so that a good scene is live during the validation.
    Load(R"({"objects": [{"template": "Walker"}]})");
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Menu"));
    try {
        Content::Of(*engine).ValidateAll(engine);
        // Without this line the test would pass silently if nothing were thrown.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // The error names the template's own file, not the scene that uses it, and the path starts
        // at the template's root.
        EXPECT_EQ(std::string(e.what()), files.path() + "/templates/Walker.json: /components/0/hp: expected a number, got \"x\"");
    }
    EXPECT_NE(scene().Find("M"), nullptr);  // the live scene is untouched

    // With Walker mended and a new engine started, the only mistake left is in the data asset, so
    // the second error has to come from there.
    files.Write("templates/Walker.json", R"({"components": [{"type": "Probe"}]})");
    files.Write("resources/Broken.json", R"({"class": "NoSuchAsset"})");
    StartEngine(files.path());
    // The inner catch checks the message and throws again, so that the outer check still sees the
    // exception and fails if there was none.
    EXPECT_THROW(
        {
            try {
                Content::Of(*engine).ValidateAll(engine);
            } catch (const ContentError& e) {
                EXPECT_EQ(std::string(e.what()), files.path() + "/resources/Broken.json: /class: unknown data asset class \"NoSuchAsset\"");
                throw;
            }
        },
        ContentError);
}

TEST_F(LoaderTest, AsyncLoadReportsProgressAndActivatesOnTheMainThread) {
    files.Write("scenes/Menu.json", R"({"objects": [{"name": "M"}]})");
    Load(R"({"objects": [{"name": "L", "components": [{"type": "Probe"}]}]})");
    // Makes Menu the live scene, so the asynchronous load has something to replace and the finds
    // at the end can tell the two apart.
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Menu"));
    // Fixes the activation to the third frame after the request; the two progress values expected
    // below depend on this count.
    SceneManager::Of(*engine).SetFixedAsyncFrames(3);
    auto op = SceneManager::Of(*engine).LoadSceneAsync("Level");
    EXPECT_FALSE(op->isDone());
    // The files are parsed on a worker thread; the progress a frame publishes rises to the activation.
    std::vector<float> progress;
    // Progress is noted only while the load is unfinished, so three frames give two values: 0.6
    // and 0.9. The third frame activates the scene, and only then does the progress read 1.
    for (int i = 0; i < 3 && !op->isDone(); ++i) {
        Frame();
        if (!op->isDone()) progress.push_back(op->progress());
    }
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[0], 0.6f);
    EXPECT_FLOAT_EQ(progress[1], 0.9f);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // Level has build index 1 and Menu has 0, which is why another test can ask for Menu by
    // number.
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneBuildIndex(), 1);
    EXPECT_NE(scene().Find("L"), nullptr);
    EXPECT_EQ(scene().Find("M"), nullptr);
}

TEST_F(LoaderTest, WithFixedAsyncFramesTheLoadActivatesOnTheSameFrameWhateverTheWorkerTakes) {
    files.Write("scenes/Menu.json", R"({"objects": [{"name": "M"}]})");
    Load(R"({"objects": [{"name": "L"}]})");
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Menu"));
    SceneManager::Of(*engine).SetFixedAsyncFrames(3);
    auto op = SceneManager::Of(*engine).LoadSceneAsync("Level");
    // However early the parsing is done, Menu has to stay live through these two frames: the frame
    // count decides, not the worker.
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is long done
        Frame();
        EXPECT_FALSE(op->isDone()) << "frame " << i + 1;
        EXPECT_NE(scene().Find("M"), nullptr);
    }
    Frame();  // the third frame after the request, also when the worker would still be parsing
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(scene().Find("L"), nullptr);
}

TEST_F(LoaderTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    files.Write("scenes/Menu.json", R"({"objects": [{"name": "M"}]})");
    Load(R"({"objects": [{"name": "L"}]})");
    // The call only notes the request, here by build index; the running frame swaps the scenes.
    SceneManager::Of(*engine).LoadScene(0);
    EXPECT_NE(scene().Find("L"), nullptr);  // still the old scene until step 9
    Frame();
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneBuildIndex(), 0);
    EXPECT_NE(scene().Find("M"), nullptr);
    // An unknown name is reported during the call, before another frame runs, as an error line and
    // not as an exception.
    SceneManager::Of(*engine).LoadScene("Nowhere");
    EXPECT_EQ(log.errorLines().back(), "LoadScene: no scene named \"Nowhere\" in the project's scene list");
}

}  // namespace
}  // namespace cw
