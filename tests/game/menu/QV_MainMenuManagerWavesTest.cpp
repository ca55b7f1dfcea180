// Wave selection: the wave list, the next-wave button, the asynchronous level load behind the
// loading bar, and unlocking every wave.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/PrefStore.h"

namespace cw {
namespace {

// Checks how stored progress becomes the wave list and how choosing a wave leads to a level load.
// Wave indices count from 0 while labels count from 1, so NextWaveIndex 12 means that "Wave 13" is
// the highest open wave. The fixture reads the list back from the scene and fixes the length of
// asynchronous loads, which lets the tests step through a load frame by frame. Progress has to be
// in the store before StartMenu, because the list is built once per menu load.
class WavesTest : public test::MenuTest {
protected:
    static constexpr int kLoadFrames = 3;
    void SetUp() override {
        // The base SetUp comes first, as the next line needs the engine.
        MenuTest::SetUp();
        SceneManager::Of(*engine).SetFixedAsyncFrames(kLoadFrames);  // the load takes the same frames every run
    }
    // The wave buttons under a line, by label, with "*" for a locked one.
    std::vector<std::string> LineOf(int k) {
        std::vector<std::string> out;
        for (Transform* b : Obj("UI/Waves/Line" + std::to_string(k)).transform().children()) {
            SceneObject& o = b->gameObject();
            const bool locked = o.transform().Find("Locked")->gameObject().activeSelf();
            const bool selectable = o.transform().Find("Select")->gameObject().activeSelf();
            // A button shows either its lock or its select part. Both or neither would mean a
            // half-configured copy, which the returned label alone could not tell.
            EXPECT_NE(locked, selectable) << o.Path();
            out.push_back(o.transform().Find("Name")->gameObject().GetComponent<Text>()->text + (locked ? "*" : ""));
        }
        return out;
    }
    Button& WaveSelect(int line, int i) {
        return *Obj("UI/Waves/Line" + std::to_string(line))
                    .transform()
                    .GetChild(i)
                    ->Find("Select")
                    ->gameObject()
                    .GetComponent<Button>();
    }
    // Runs frames until the level replaces the menu; returns how many it took.
    int FramesUntilScene(const std::string& name) {
        for (int i = 1; i <= kLoadFrames; ++i) {
            Frame();
            if (SceneManager::Of(*engine).ActiveSceneName() == name) return i;
        }
        return -1;
    }
};

TEST_F(WavesTest, TwentyFiveWavesFillThreeLinesWithTheLockedOnesMarked) {
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 12);
    StartMenu();
    std::vector<std::string> expected[3];
    for (int w = 1; w <= kWaves; ++w)
        expected[(w - 1) / 10].push_back("Wave " + std::to_string(w) + (w > 13 ? "*" : ""));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(LineOf(k), expected[k]) << "line " << k;
    EXPECT_FALSE(Obj("UI/Waves/Template").activeSelf()) << "the template is hidden after the copies are made";
    // Stars are the template's business: the copies show them as the template had them.
    SceneObject& first = Obj("UI/Waves/Line0").transform().GetChild(0)->gameObject();
    EXPECT_TRUE(first.transform().Find("Star2")->gameObject().activeSelf());
    EXPECT_FALSE(first.transform().Find("Star3")->gameObject().activeSelf());

    EXPECT_EQ(WaveSelect(1, 2).onClick.listenerCount(), 1u) << "wave 13 is selectable";
    EXPECT_EQ(Label("UI/Garage/NextWave/Label"), "Play\nWave 13");
}

TEST_F(WavesTest, FreshProgressUnlocksOnlyTheFirstWave) {
    StartMenu();
    const auto line0 = LineOf(0);
    ASSERT_EQ(line0.size(), 10u);
    EXPECT_EQ(line0[0], "Wave 1");
    EXPECT_EQ(line0[1], "Wave 2*");
    EXPECT_EQ(WaveSelect(0, 1).onClick.listenerCount(), 0u) << "a locked wave gets no listener";
}

// Browsing, buying and CheckButtons all refresh the garage. If one of them rebuilt the list, the
// lines would hold more than 10 and 5 children, or "Wave 2" would lose its lock because of the new
// index.
TEST_F(WavesTest, TheListIsBuiltOncePerMenuLoad) {
    StartMenu();
    menu().SelectNext();
    menu().SelectPrevious();
    menu().AddCoins(2000);
    menu().BuyWeapon("Spikes");
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 5);  // as if changed elsewhere: the visible list stays
    menu().CheckButtons();
    EXPECT_EQ(Obj("UI/Waves/Line0").transform().childCount(), 10);
    EXPECT_EQ(Obj("UI/Waves/Line2").transform().childCount(), 5);
    EXPECT_EQ(LineOf(0)[1], "Wave 2*");
}

TEST_F(WavesTest, SelectWaveLogsStoresAndLoadsTheWavesLevelBehindTheBar) {
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 10);
    StartMenu();
    log.Clear();
    WaveSelect(0, 4).onClick.Invoke();  // the button labelled "Wave 5"
    EXPECT_EQ(log.debugLines(), std::vector<std::string>{"Selected Wave 4"});
    EXPECT_TRUE(Shown("UI/Loading"));
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex"), 4);
    ASSERT_TRUE(menu().loading());
    EXPECT_EQ(menu().loading()->sceneName(), "Arena");

    // The bar follows the load on the frames the menu still shows, then the level takes over.
    Slider& bar = At<Slider>("UI/Loading/Bar");
    // Holding a shared pointer keeps the operation alive after the menu that started it is gone,
    // so isDone() can still be asked at the end.
    std::shared_ptr<AsyncOperation> op = menu().loading();
    std::vector<float> shown;
    for (int i = 0; i < kLoadFrames && SceneManager::Of(*engine).ActiveSceneName() == "Menu"; ++i) {
        Frame();
        // The slider belongs to the menu scene. Once the level has replaced it the reference must
        // not be used, so the scene is checked again after the frame. Of the three load frames,
        // two are left to sample.
        if (SceneManager::Of(*engine).ActiveSceneName() == "Menu") shown.push_back(bar.value());
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[0], 0) << "the frame after the request";
    EXPECT_FLOAT_EQ(shown[1], 0.6f) << "the last frame before the level";
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), "Arena");
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(scene().Find("ArenaFloor"), nullptr);
}

// The request for index 4 is lowered to the stored limit of 2 before the level is looked up, so
// the stored wave and the loaded scene agree.
TEST_F(WavesTest, SelectingAWaveBeyondTheUnlockedOnesStoresTheHighestUnlocked) {
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 2);
    StartMenu();
    menu().SelectWave(4);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex"), 2);
    ASSERT_TRUE(menu().loading());
    EXPECT_EQ(menu().loading()->sceneName(), "Level") << "the level of the stored wave, not of wave 5";
}

// Valid indices run from 0 to 24. The range has to be tested before the request is lowered to the
// unlocked limit, or 25 would become wave 0 on a fresh store and load.
TEST_F(WavesTest, AWaveOutsideTheCatalogueIsRefusedWithAnError) {
    StartMenu();
    menu().SelectWave(25);
    EXPECT_FALSE(menu().loading());
    EXPECT_FALSE(Shown("UI/Loading"));
    EXPECT_FALSE(log.errorLines().empty());
}

// The older selection, index 1, is overwritten: the button follows NextWaveIndex and not the wave
// played last.
TEST_F(WavesTest, OpenNextWavePlaysTheHighestUnlockedWave) {
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 4);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", 1);
    StartMenu();
    EXPECT_EQ(Label("UI/Garage/NextWave/Label"), "Play\nWave 5");
    menu().OpenNextWave();
    EXPECT_TRUE(Shown("UI/Loading"));
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex"), 4);
    EXPECT_GT(FramesUntilScene("Arena"), 0);
}

// Starting a load toggles the loading panel through the same switch as the other panels, so one
// that is already open closes. The load does not depend on the panel.
TEST_F(WavesTest, OpenNextWaveWithTheLoadingPanelOpenClosesItAndStillLoads) {
    StartMenu();
    menu().OpenMenu(&Obj("UI/Loading"));
    menu().OpenNextWave();
    EXPECT_FALSE(Shown("UI/Loading"));
    ASSERT_TRUE(menu().loading());
    EXPECT_EQ(menu().loading()->sceneName(), "Level");
    EXPECT_GT(FramesUntilScene("Level"), 0);
}

// NextWaveIndex becomes 25, one past the last index, which stands for every wave cleared. The
// selected index and the button label stop at the last wave, index 24 or "Wave 25".
TEST_F(WavesTest, UnlockAllLevelsClearsEveryWaveAndReloadsWithoutLocks) {
    StartMenu();
    menu().UnlockAllLevels();
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("NextWaveIndex"), kWaves);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex"), kWaves - 1);
    // One frame to reload the scene and one for the new menu to build its list.
    Frame();
    Frame();
    for (int k = 0; k < 3; ++k)
        for (const std::string& label : LineOf(k)) EXPECT_EQ(label.find('*'), std::string::npos) << label;
    EXPECT_EQ(Label("UI/Garage/NextWave/Label"), "Play\nWave 25") << "never past the last wave";
}

}  // namespace
}  // namespace cw
