// A small level for the game's flow tests: two cars, five waves, a points popup and an explosion,
// in a temporary content root. Tests add the objects they need to the live scene.
#pragma once

#include <string>
#include <vector>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw::test {

// Fills the content root with what a level needs. It has to run before the engine starts on that
// root. The names tie the files together: the car and popup templates are looked up by the names
// used in the two settings files, and wave scene names must match files under scenes/.
inline void WriteGameContent(TempContent& files) {
    // Scene order matters: Menu comes first and so has build index 0, which the quit test checks.
    files.Write("project.json", R"({"scenes": ["Menu", "Level", "Level2"],
        "layers": ["Default", "Ground", "Player", "Enemy", "WheelCollider", "Prop"],
        "tags": ["Untagged", "Player", "MainCamera"]})");
    files.Write("resources/QV_Settings.json", R"({"class": "QV_Settings", "timeScale": 1,
        "explosion": {"template": "Boom"}, "pointsCanvas": {"template": "Points"}})");
    files.Write("templates/Boom.json", R"({"name": "Boom"})");
    files.Write("templates/Points.json", R"({"name": "Points", "components": [{"type": "QV_UIPoints"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    // %N stands for the template name and %H for the starting health. Damage comes from Enemy and
    // Prop, so a contact on Default leaves the car unharmed.
    const char* car = R"({"name": "%N", "components": [
        {"type": "Rigidbody", "mass": 1000, "useGravity": false},
        {"type": "VehicleController"},
        {"type": "QV_PlayerManager", "hp": %H, "armor": 40, "takeDamageFromLayer": ["Enemy", "Prop"]}],
      "children": [{"name": "Body", "components": [{"type": "BoxCollider", "size": [2, 1, 4]}]},
                   {"name": "Wheel", "position": [1, 0, 1.5], "components": [{"type": "WheelCollider"}]}]})";
    auto carFile = [&](const std::string& name, const std::string& hp) {
        // Works on a copy so the pattern can be used again. Both marks must be present, since
        // replace throws when find returns npos.
        std::string s = car;
        s.replace(s.find("%N"), 2, name);
        s.replace(s.find("%H"), 2, hp);
        files.Write("templates/" + name + ".json", s);
    };
    carFile("CarA", "60");
    // 150 is above the 100 that health is limited to on a change, which lets a test see that the
    // template value is kept at spawn.
    carFile("CarB", "150");
    files.Write("resources/QV_PlayerVehicles.json", R"({"class": "QV_PlayerVehicles", "playerVehicles": [
        {"vehicle": {"template": "CarA", "component": "QV_PlayerManager"}, "price": 0},
        {"vehicle": {"template": "CarB", "component": "QV_PlayerManager"}, "price": 3000}]})");
    std::string waves = R"({"class": "QV_Waves", "wave": [)";
    // Waves 0 to 2 play in Level, 3 and 4 in Level2. Bonuses are 100 x (i + 1) except wave 1,
    // giving 100, 500, 300, 400, 500, so a payout taken from the wrong wave mostly shows.
    for (int i = 0; i < 5; ++i)
        waves += std::string(i ? "," : "") + R"({"sceneName": ")" + (i < 3 ? "Level" : "Level2") +
                 R"(", "waveCompletedPoints": )" + std::to_string(i == 1 ? 500 : 100 * (i + 1)) + "}";
    files.Write("resources/QV_Waves.json", waves + "]}");
    files.Write("scenes/Menu.json", R"({"objects": []})");
    files.Write("scenes/Level.json", R"({"objects": [{"name": "LevelMarker"}]})");
    files.Write("scenes/Level2.json", R"({"objects": [{"name": "Level2Marker"}]})");
}

// Starts the engine on the small level for each test. The scene has no flow controller until a
// test calls AddGamePlay, so stored values can be set first.
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        // Data assets are shared objects that a test may edit, as one does with the settings' time
        // scale. Dropping them before the new files are written keeps such an edit out of the next
        // test.
        test::ForgetCachedDataAssets();
        WriteGameContent(files);
        StartEngine(files.path());
    }
    // A flow controller with a spawn point; its car spawns before the first frame.
    QV_GamePlayManager* AddGamePlay(Vec3 spawnAt = Vec3(0, 0.5f, -60)) {
        SceneObject* spawn = Create("SpawnPoint");
        spawn->transform().SetPosition(spawnAt);
        SceneObject* o = Create("GamePlay");
        auto* gm = o->AddComponent<QV_GamePlayManager>();
        // Set after the component exists, so code that runs on creation cannot see it yet. The car
        // is spawned in the next frame, when the point is in place.
        gm->spawnPoint = &spawn->transform();
        return gm;
    }
    // googletest builds a new fixture for each test, so tests do not share a content root.
    TempContent files;
};

// Records the flow controller's events in order, as "Name(args)".
struct FlowRecorder {
    std::vector<std::string> events;
    FlowRecorder() {
        // The events are static and outlive the recorder. Each handler added here needs its
        // matching Remove in the destructor, or a later Raise would call into a dead object.
        QV_GamePlayManager::OnPlayerSpawned.Add(this, &FlowRecorder::Spawned);
        QV_GamePlayManager::OnCountDownStarted.Add(this, &FlowRecorder::CountDown);
        QV_GamePlayManager::OnGameStarted.Add(this, &FlowRecorder::Started);
        QV_GamePlayManager::OnGameFinished.Add(this, &FlowRecorder::Finished);
        QV_GamePlayManager::OnGamePaused.Add(this, &FlowRecorder::Paused);
    }
    ~FlowRecorder() {
        QV_GamePlayManager::OnPlayerSpawned.Remove(this, &FlowRecorder::Spawned);
        QV_GamePlayManager::OnCountDownStarted.Remove(this, &FlowRecorder::CountDown);
        QV_GamePlayManager::OnGameStarted.Remove(this, &FlowRecorder::Started);
        QV_GamePlayManager::OnGameFinished.Remove(this, &FlowRecorder::Finished);
        QV_GamePlayManager::OnGamePaused.Remove(this, &FlowRecorder::Paused);
    }
    void Spawned(QV_PlayerManager* p) { events.push_back(std::string("Spawned(") + (p ? "car" : "null") + ")"); }
    void CountDown() { events.push_back("CountDown()"); }
    void Started() { events.push_back("Started()"); }
    void Finished(bool success, int playerScore, int waveScore) {
        // A failed run with score 37 and no bonus reads "Finished(false, 37, 0)".
        events.push_back("Finished(" + std::string(success ? "true" : "false") + ", " + std::to_string(playerScore) +
                         ", " + std::to_string(waveScore) + ")");
    }
    void Paused(bool state) { events.push_back(std::string("Paused(") + (state ? "true" : "false") + ")"); }
};

}  // namespace cw::test
