// crashwave: the game's executable. Windowed by default; --headless runs the simulation only.
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UISystem.h"

namespace fs = std::filesystem;
using namespace cw;

namespace {

std::string DefaultContentDir() {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? "content" : (exe.parent_path() / "content").string();
}

int Run(const app::Options& opt) {
    if (opt.log)
        Log::SetSink([](Log::Level level, std::string_view line) {
            (level == Log::Level::Error ? std::cerr : std::cout) << line << '\n';
        });

    const std::string contentDir = opt.contentDir.empty() ? DefaultContentDir() : opt.contentDir;
    if (!fs::exists(fs::path(contentDir) / "project.json")) {
        std::cerr << "crashwave: no content at " << contentDir << " (expected " << contentDir << "/project.json)\n";
        return 2;
    }

    std::optional<app::ScriptRunner> script;
    if (!opt.script.empty()) {
        std::string error;
        auto lines = app::ParseScript(opt.script, error);
        if (!lines) {
            std::cerr << "crashwave: " << error << '\n';
            return 2;
        }
        script.emplace(std::move(*lines));
        script->click = ClickPath;  // the same pointer path a player uses
    }

    if (!opt.headless) {
        std::cerr << "crashwave: this build has no window backend yet; run with --headless\n";
        return 2;
    }

    EngineConfig cfg;
    cfg.contentDir = contentDir;
    cfg.prefsPath = opt.prefsPath;
    cfg.seed = opt.seed;
    cfg.headless = opt.headless;
    cfg.screenWidth = opt.width;
    cfg.screenHeight = opt.height;
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(cfg);
    } catch (const ContentError& e) {
        std::cerr << "crashwave: " << e.what() << '\n';
        return 2;
    }

    const auto& scenes = engine->content().project().scenes;
    const std::string first = opt.scene.empty() ? scenes.front() : opt.scene;
    if (!engine->scenes().LoadSceneNow(first)) {
        std::cerr << "crashwave: cannot start scene \"" << first << "\": " << engine->scenes().lastError() << '\n';
        return 2;
    }

    const float dt = opt.dt.value_or(1.0f / 60.0f);
    double elapsed = 0;
    long frames = 0;
    try {
        while (!engine->quitRequested()) {
            if (opt.seconds && elapsed >= *opt.seconds - 1e-9) break;
            if (opt.frames && frames >= *opt.frames) break;
            if (script && !script->RunDue(*engine, elapsed)) break;
            engine->Frame(dt);
            elapsed += dt;
            ++frames;
        }
    } catch (const ContentError& e) {
        std::cerr << "crashwave: " << e.what() << '\n';
        return 2;
    }
    // A normal end unloads the scene, so what components save when disabled is saved.
    engine->ReplaceScene(std::make_unique<Scene>(engine.get(), "(end)", -1, true));
    return script && script->failures() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opt = app::ParseOptions(argc, argv, error);
    if (!opt) {
        if (error.empty()) {
            std::cout << app::Usage();
            return 0;
        }
        std::cerr << "crashwave: " << error << '\n' << app::Usage();
        return 2;
    }
    return Run(*opt);
}
