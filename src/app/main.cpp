// crashwave: the game's executable. Windowed by default; --headless runs the simulation only.
//
// Pictures: a windowed run draws every frame into its window. --screenshot never opens a window:
// the run is simulated as with --headless (fixed frame time) and the last frame is drawn offscreen
// through EGL, so it works with no display at all. Script "T screenshot FILE" lines draw that
// moment the same way in every mode (the window's own context, or an offscreen one made on first
// use, also in --headless runs).
#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/MenuAutoplay.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/SDLInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "platform/ui/UISystem.h"

namespace fs = std::filesystem;
using namespace cw;

namespace {

std::string DefaultContentDir() {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    return ec ? "content" : (exe.parent_path() / "content").string();
}

// Whatever draws this run: the window's renderer (owned by the engine), or an offscreen one made
// when the first picture is asked for.
struct Presentation {
    SDLInput* devices = nullptr;
    RenderSystem* renderer = nullptr;
    std::unique_ptr<RenderSystem> offscreen;
    bool touchForced = false;
    TouchControls offscreenTouch;
    int failures = 0;

    void Screenshot(const std::string& file) {
        if (!renderer) {
            std::string error;
            offscreen = RenderSystem::CreateOffscreen(error);
            if (!offscreen) {
                std::cerr << "crashwave: cannot write screenshot " << file << ": " << error << '\n';
                ++failures;
                return;
            }
            offscreenTouch.forced = touchForced;
            offscreen->overlay = [this](RenderFrame& f) {
                offscreenTouch.driving = PlayerCanDrive();
                offscreenTouch.AppendDraws(f.ui, f.camera.width, f.camera.height);
            };
            renderer = offscreen.get();
        }
        if (auto err = renderer->CaptureToFile(file)) {
            std::cerr << "crashwave: " << *err << '\n';
            ++failures;
            return;
        }
        Log::Debug("screenshot " + file);
    }

    // Paused, the pause panel owns the screen: the pedals would cover its buttons.
    static bool PlayerCanDrive() {
        VehicleController* vc = ActivePlayerVehicle();
        return vc && vc->canControl && Time::timeScale() > 0;
    }
};

int Run(app::Options opt) {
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

    // The window and its devices outlive the engine, which owns the window's renderer.
    const bool windowed = !opt.headless && opt.screenshot.empty();
    std::unique_ptr<Window> window;
    std::unique_ptr<SDLInput> devices;
    if (windowed) {
        std::string error;
        window = Window::Create("Crashwave", opt.width, opt.height, error);
        if (window) devices = SDLInput::Create(error);
        if (!window || !devices) {
            std::cerr << "crashwave: " << error << " (use --headless, or --screenshot FILE to render offscreen)\n";
            return 2;
        }
        window->DrawableSize(opt.width, opt.height);  // pixels, on high-density screens too
    }

    EngineConfig cfg;
    cfg.contentDir = contentDir;
    cfg.prefsPath = opt.prefsPath;
    cfg.seed = opt.seed;
    cfg.developer = opt.developer;
    cfg.headless = !windowed;  // a screenshot run is simulated like a headless one
    cfg.screenWidth = opt.width;
    cfg.screenHeight = opt.height;
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(cfg);
        engine->content().ValidateAll(engine.get());  // a mistake anywhere reachable stops the start
    } catch (const ContentError& e) {
        std::cerr << "crashwave: " << e.what() << '\n';
        return 2;
    }

    Presentation present;
    present.touchForced = opt.touchControls;
    if (windowed) {
        std::string error;
        auto renderer = RenderSystem::CreateForWindow(*window, true, error);
        if (!renderer) {
            std::cerr << "crashwave: " << error << '\n';
            return 2;
        }
        present.devices = devices.get();
        present.devices->touchControls().forced = opt.touchControls;
        TouchControls* touch = &present.devices->touchControls();
        renderer->overlay = [touch](RenderFrame& f) { touch->AppendDraws(f.ui, f.camera.width, f.camera.height); };
        present.renderer = renderer.get();
        engine->AddSystem(std::move(renderer));
    }

    const auto& scenes = engine->content().project().scenes;
    const std::string first = opt.scene.empty() ? scenes.front() : opt.scene;
    if (!engine->scenes().LoadSceneNow(first)) {
        std::cerr << "crashwave: cannot start scene \"" << first << "\": " << engine->scenes().lastError() << '\n';
        return 2;
    }

    // Windowed runs follow the clock unless --dt fixes the frame time.
    const bool realTime = windowed && !opt.dt;
    const float fixedDt = opt.dt.value_or(1.0f / 60.0f);
    if (!realTime) engine->scenes().SetFixedAsyncFrames(3);  // the same seed gives the same run
    auto last = std::chrono::steady_clock::now();
    double elapsed = 0;
    long frames = 0;
    std::optional<app::MenuAutoplay> autoplay;  // the menu part, which hands levels to the level part
    if (opt.autoplay) autoplay.emplace();
    try {
        while (!engine->quitRequested()) {
            if (opt.seconds && elapsed >= *opt.seconds - 1e-9) break;
            if (opt.frames && frames >= *opt.frames) break;
            if (present.devices) {
                int w = engine->screenWidth(), h = engine->screenHeight();
                if (!present.devices->Poll(engine->input(), w, h)) engine->RequestQuit();
                engine->SetScreenSize(w, h);
                present.devices->touchControls().driving = Presentation::PlayerCanDrive();
                if (engine->quitRequested()) break;
            }
            if (script && !script->RunDue(*engine, elapsed)) break;
            if (autoplay) autoplay->Tick(*engine, elapsed);
            float dt = fixedDt;
            if (realTime) {
                const auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            engine->Frame(dt);
            elapsed += dt;
            ++frames;
            if (script) {
                for (const std::string& file : script->screenshotRequests) present.Screenshot(file);
                script->screenshotRequests.clear();
            }
        }
        if (!opt.screenshot.empty()) present.Screenshot(opt.screenshot);
    } catch (const ContentError& e) {
        std::cerr << "crashwave: " << e.what() << '\n';
        return 2;
    }
    // A normal end unloads the scene, so what components save when disabled is saved.
    engine->ReplaceScene(std::make_unique<Scene>(engine.get(), "(end)", -1, true));
    if (present.failures > 0) return 1;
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
