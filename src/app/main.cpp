// crashwave: the game's executable. Windowed by default; --headless runs the simulation only.
//
// Pictures: a windowed run draws every frame into its window. --screenshot never opens a window:
// the run is simulated as with --headless (fixed frame time) and the last frame is drawn offscreen
// through EGL, so it works with no display at all. Script "T screenshot FILE" lines draw that
// moment the same way in every mode (the window's own context, or an offscreen one made on first
// use, also in --headless runs).
//
// In the browser (emscripten) the run is a windowed one on the page's canvas, driven by the
// browser's frame callback instead of a loop.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/MenuAutoplay.h"
#include "app/Options.h"
#include "app/Script.h"
#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/web/BrowserInput.h"
#include "platform/web/BrowserSave.h"
#else
#include "platform/input/SDLInput.h"
#endif

namespace fs = std::filesystem;
using namespace cw;

namespace {

#ifdef __EMSCRIPTEN__
using Devices = BrowserInput;
#else
using Devices = SDLInput;
#endif

// The directory of the running executable: /proc/self/exe, else argv[0] (as given, or found on PATH).
fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    const std::string name = argv0 ? argv0 : "";
    if (name.find('/') != std::string::npos) {
        exe = fs::canonical(name, ec);
        if (!ec) return exe.parent_path();
    } else if (const char* path = std::getenv("PATH")) {
        std::string dirs = path;
        for (size_t at = 0; at <= dirs.size();) {
            const size_t end = std::min(dirs.find(':', at), dirs.size());
            const fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
            if (!name.empty() && fs::exists(candidate, ec)) return fs::canonical(candidate, ec).parent_path();
            at = end + 1;
        }
    }
    return fs::current_path(ec);
}

// The content beside the executable (a build tree), else where `cmake --install` puts it.
std::string DefaultContentDir(const char* argv0) {
    const fs::path dir = ExecutableDir(argv0);
    for (const fs::path& c : {dir / "content", dir / CRASHWAVE_INSTALLED_CONTENT}) {
        std::error_code ec;
        if (fs::exists(c / "project.json", ec)) return fs::weakly_canonical(c, ec).string();
    }
    return (dir / "content").string();
}

// Whatever draws this run: the window's renderer (owned by the engine), or an offscreen one made
// when the first picture is asked for.
struct Presentation {
    Devices* devices = nullptr;
    RenderSystem* renderer = nullptr;
    std::unique_ptr<RenderSystem> offscreen;
    bool touchForced = false;
    TouchControls offscreenTouch;
    int failures = 0;

    void Screenshot(Engine& engine, const std::string& file) {
        if (!renderer) {
            std::string error;
            offscreen = RenderSystem::CreateOffscreen(error, engine.config().contentDir);
            if (!offscreen) {
                std::cerr << "crashwave: cannot write screenshot " << file << ": " << error << '\n';
                ++failures;
                return;
            }
            offscreenTouch.forced = touchForced;
            offscreen->overlay = [this, &engine](RenderFrame& f) {
                offscreenTouch.driving = PlayerCanDrive(engine);
                offscreenTouch.AppendDraws(f.ui, f.camera.width, f.camera.height);
            };
            renderer = offscreen.get();
        }
        if (auto err = renderer->CaptureToFile(engine, file)) {
            std::cerr << "crashwave: " << *err << '\n';
            ++failures;
            return;
        }
        Log::Debug("screenshot " + file);
    }

    // Paused, the pause panel owns the screen: the pedals would cover its buttons.
    static bool PlayerCanDrive(Engine& engine) {
        VehicleController* vc = ActivePlayerVehicle(engine);
        return vc && vc->canControl && engine.timeState().timeScale > 0;
    }
};

// A window goes fullscreen and back with the menus' switch (DisplayMode) and, on a desktop, the
// project's "Fullscreen" button (F11), whose choice the store keeps for the next start. A browser
// keeps F11 for its own fullscreen, and gives a page its fullscreen only soon after a click.
#ifdef __EMSCRIPTEN__
constexpr bool kDesktop = false;
#else
constexpr bool kDesktop = true;
#endif
constexpr const char* kFullscreenButton = "Fullscreen";
constexpr const char* kFullscreenKey = "Fullscreen";

void ApplyStoredFullscreen(Engine& engine, Window& window) {
    if (kDesktop && PrefStore::Of(engine).GetInt(kFullscreenKey, 0) == 1 && !window.SetFullscreen(true))
        Log::Error("cannot go fullscreen");
    DisplayMode::Of(engine).SetState(window.CanFullscreen(), window.fullscreen());
}

// After a frame: the switch asked for, made; and the window's state as it now is (the window
// manager, or the browser's Escape, may have switched it too).
void FollowDisplayMode(Engine& engine, Window& window) {
    DisplayMode& mode = DisplayMode::Of(engine);
    if (kDesktop && Input::Of(engine).GetButtonDown(kFullscreenButton)) mode.ToggleFullscreen();
    if (const std::optional<bool> on = mode.TakeRequest(); on && *on != window.fullscreen()) {
        if (!window.SetFullscreen(*on))
            Log::Error("cannot go fullscreen");
        else if (kDesktop)
            PrefStore::Of(engine).SetInt(kFullscreenKey, *on ? 1 : 0);
    }
    mode.SetState(window.CanFullscreen(), window.fullscreen());
}

// Everything a run keeps from its first frame to its last. The window and its devices outlive
// the engine, which owns the window's renderer.
struct Session {
    app::Options opt;
    std::optional<app::ScriptRunner> script;
    std::unique_ptr<Window> window;
    std::unique_ptr<Devices> devices;
    std::unique_ptr<EngineHost> host;
    Engine* engine = nullptr;
    Presentation present;
    std::optional<app::MenuAutoplay> autoplay;  // the menu part, which hands levels to the level part
    bool realTime = false;
    float fixedDt = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point last;
    double elapsed = 0;
    long frames = 0;
    int exitCode = 0;

    // One frame; false when the run is over.
    bool Step() {
        try {
            if (engine->quitRequested()) return false;
            if (opt.seconds && elapsed >= *opt.seconds - 1e-9) return false;
            if (opt.frames && frames >= *opt.frames) return false;
            if (present.devices) {
                int w = engine->screenWidth(), h = engine->screenHeight();
                if (!present.devices->Poll(Input::Of(*engine), w, h)) engine->RequestQuit();
                engine->SetScreenSize(w, h);
                present.devices->touchControls().driving = Presentation::PlayerCanDrive(*engine);
                if (engine->quitRequested()) return false;
            }
            if (script && !script->RunDue(*engine, elapsed)) return false;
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
            if (window) FollowDisplayMode(*engine, *window);
            if (script) {
                for (const std::string& file : script->screenshotRequests) present.Screenshot(*engine, file);
                script->screenshotRequests.clear();
            }
            return true;
        } catch (const ContentError& e) {
            std::cerr << "crashwave: " << e.what() << '\n';
            exitCode = 2;
            return false;
        }
    }

    // The run's exit status.
    int Finish() {
        if (exitCode != 0) return exitCode;
        try {
            if (!opt.screenshot.empty()) present.Screenshot(*engine, opt.screenshot);
        } catch (const ContentError& e) {
            std::cerr << "crashwave: " << e.what() << '\n';
            return 2;
        }
        // A normal end unloads the scene, so what components save when disabled is saved.
        engine->ReplaceScene(std::make_unique<Scene>(engine, "(end)", -1, true));
        if (present.failures > 0) return 1;
        return script && script->failures() > 0 ? 1 : 0;
    }
};

#ifdef __EMSCRIPTEN__
constexpr int kRunningInBrowser = -1;  // Run's result once the browser's frame callback has the session

// The browser calls a frame at a time; the session is handed over to its frame callback, which
// ends it (and the program) after the last frame.
void RunInBrowser(std::unique_ptr<Session> session) {
    emscripten_set_main_loop_arg(
        [](void* arg) {
            if (static_cast<Session*>(arg)->Step()) return;
            std::unique_ptr<Session> owned(static_cast<Session*>(arg));
            const int code = owned->Finish();
            owned.reset();
            emscripten_cancel_main_loop();
            emscripten_force_exit(code);
        },
        session.release(), 0, false);
}
#endif

int Run(app::Options options, const char* argv0) {
    auto session = std::make_unique<Session>();
    Session& s = *session;
    s.opt = std::move(options);
    app::Options& opt = s.opt;
    if (opt.log)
        Log::SetSink([](Log::Level level, std::string_view line) {
            (level == Log::Level::Error ? std::cerr : std::cout) << line << '\n';
        });

    const std::string contentDir = opt.contentDir.empty() ? DefaultContentDir(argv0) : opt.contentDir;
    if (!fs::exists(fs::path(contentDir) / "project.json")) {
        std::cerr << "crashwave: no content at " << contentDir << " (expected " << contentDir << "/project.json)\n";
        return 2;
    }

    bool scriptQuits = false;
    if (!opt.script.empty()) {
        std::string error;
        auto lines = app::ParseScript(opt.script, error);
        if (!lines) {
            std::cerr << "crashwave: " << error << '\n';
            return 2;
        }
        scriptQuits = std::any_of(lines->begin(), lines->end(), [](const app::ScriptLine& l) { return l.verb == "quit"; });
        s.script.emplace(std::move(*lines));
        s.script->click = ClickPath;  // the same pointer path a player uses
    }

    // The picture is of the run's last frame, and a run with no window ends only when told to.
    if (!opt.screenshot.empty() && !opt.seconds && !opt.frames && !scriptQuits) {
        std::cerr << "crashwave: --screenshot draws the run's last frame: give --seconds or --frames "
                     "(or a --script that quits)\n";
        return 2;
    }

    const bool windowed = !opt.headless && opt.screenshot.empty();
    if (windowed) {
        std::string error;
        s.window = Window::Create("Crashwave", opt.width, opt.height, error);
        if (s.window) s.devices = Devices::Create(error);
        if (!s.window || !s.devices) {
            std::cerr << "crashwave: " << error << " (use --headless, or --screenshot FILE to render offscreen)\n";
            return 2;
        }
        s.window->DrawableSize(opt.width, opt.height);  // pixels, on high-density screens too
    }

#ifdef __EMSCRIPTEN__
    BrowserSave::WriteThroughCommits();
#endif
    EngineConfig cfg;
    cfg.contentDir = contentDir;
    cfg.prefsPath = opt.prefsPath;
    cfg.seed = opt.seed;
    cfg.developer = opt.developer;
    cfg.headless = !windowed;  // a screenshot run is simulated like a headless one
    cfg.screenWidth = opt.width;
    cfg.screenHeight = opt.height;
    try {
        s.host = std::make_unique<EngineHost>(cfg, RegisterGameTypes);
        s.engine = &s.host->engine();
        Content::Of(*s.engine).ValidateAll(s.engine);  // a mistake anywhere reachable stops the start
    } catch (const ContentError& e) {
        std::cerr << "crashwave: " << e.what() << '\n';
        return 2;
    }
    Engine& engine = *s.engine;

    s.present.touchForced = opt.touchControls;
    if (windowed) {
        std::string error;
        auto renderer = RenderSystem::CreateForWindow(*s.window, true, engine, error);
        if (!renderer) {
            std::cerr << "crashwave: " << error << '\n';
            return 2;
        }
        s.present.devices = s.devices.get();
        s.present.devices->touchControls().forced = opt.touchControls;
        TouchControls* touch = &s.present.devices->touchControls();
        renderer->overlay = [touch](RenderFrame& f) { touch->AppendDraws(f.ui, f.camera.width, f.camera.height); };
        s.present.renderer = renderer.get();
        s.host->AddRenderer(std::move(renderer));
        ApplyStoredFullscreen(engine, *s.window);
    }

    const auto& scenes = Content::Of(engine).project().scenes;
    const std::string first = opt.scene.empty() ? scenes.front() : opt.scene;
    if (!SceneManager::Of(engine).LoadSceneNow(first)) {
        std::cerr << "crashwave: cannot start scene \"" << first << "\": " << SceneManager::Of(engine).lastError() << '\n';
        return 2;
    }

    // Windowed runs follow the clock unless --dt fixes the frame time.
    s.realTime = windowed && !opt.dt;
    s.fixedDt = opt.dt.value_or(1.0f / 60.0f);
    if (!s.realTime) SceneManager::Of(engine).SetFixedAsyncFrames(3);  // the same seed gives the same run
    s.last = std::chrono::steady_clock::now();
    if (opt.autoplay) s.autoplay.emplace();
#ifdef __EMSCRIPTEN__
    RunInBrowser(std::move(session));
    return kRunningInBrowser;
#else
    while (s.Step()) {
    }
    return s.Finish();
#endif
}

int Main(int argc, char** argv) {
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
    return Run(*opt, argv[0]);
}

}  // namespace

int main(int argc, char** argv) {
    const int code = Main(argc, argv);
#ifdef __EMSCRIPTEN__
    // Unless the browser goes on calling frames, the program ends here, so the page can say how.
    if (code != kRunningInBrowser) emscripten_force_exit(code);
#endif
    return code;
}
