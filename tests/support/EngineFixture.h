// A running engine for tests: optional content root, a throwaway store, fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/physics/PlaneCollider.h"

namespace cw::test {

class EngineTest : public ::testing::Test {
protected:
    void StartEngine(const std::string& contentDir = "", uint64_t seed = 1) {
        EngineConfig cfg;
        cfg.contentDir = contentDir;
        cfg.prefsPath = ":memory:";
        cfg.seed = seed;
        StartEngine(cfg);
    }
    void StartEngine(const EngineConfig& cfg) {
        StopEngine();
        host = std::make_unique<EngineHost>(cfg, [this](TypeRegistry& types) {
            RegisterGameTypes(types);
            RegisterTestTypes(types);
        });
        engine = &host->engine();
    }
    void StopEngine() {
        engine = nullptr;
        host.reset();
    }
    // The test's own component types, registered with every engine the fixture starts.
    virtual void RegisterTestTypes(TypeRegistry&) {}
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    Scene& scene() { return engine->scene(); }
    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    // Flat ground on the "Ground" layer, wider than any drive a test makes.
    SceneObject* CreateFlatGround() {
        SceneObject* ground = Create("Ground");
        ground->layer = LayerMask::NameToLayer(*engine, "Ground");
        ground->AddComponent<PlaneCollider>()->size = Vec3(4000, 1, 4000);
        return ground;
    }
    void Frame(float dt = 1.0f / 60.0f) { engine->Frame(dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    // Runs frames of dt until `seconds` of unscaled time have passed.
    void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        Frames(n, dt);
    }

    Log::Capture log;
    std::unique_ptr<EngineHost> host;
    Engine* engine = nullptr;
};

// A temporary content root with a project file and whatever files a test writes into it.
class TempContent {
public:
    TempContent() {
        dir_ = std::filesystem::temp_directory_path() /
               ("cw-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        Write("project.json", R"({"scenes": ["Menu", "Level"], "layers": ["Default", "A", "B", "Enemy", "Weapon"]})");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

}  // namespace cw::test
