// UI costs: laying out, hit-testing and drawing a canvas of 300 widgets (100 panels, each with a
// button and a label), a frame with the pointer hovering over it, and one with a controller's
// selection on it, held or moved.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

using namespace cw;

namespace {

// What the canvases append to: the screen list and the world-placed lists.
struct CanvasDraws {
    UIDrawList ui;
    std::vector<WorldUIDraw> worldUI;
};

// Builds 100 panels under one canvas, each the parent of its button and label, so the two children
// are laid out against the panel and not the screen. Call it before timing starts.
void BuildCanvas(Engine& e) {
    Scene& s = e.scene();
    SceneObject* root = s.CreateObject("HUD");
    root->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        SceneObject* panel = s.CreateObject("Panel" + std::to_string(i), &root->transform());
        // Ten per row, with y going negative down from the top edge. Panel 37 is in column 7, row
        // 3, at (860, -224). Steps of 120 by 68 around a 110 by 60 panel leave gaps of 10 and 8.
        panel->AddComponent<UIRect>()->Set({0, 1}, {0, 1}, {20.0f + (i % 10) * 120.0f, -20.0f - (i / 10) * 68.0f},
                                           {110, 60}, {0, 1});
        panel->AddComponent<UIImage>();
        SceneObject* button = s.CreateObject("Button", &panel->transform());
        // Button and label split the panel at half its height, so they do not overlap.
        button->AddComponent<UIRect>()->Set({0, 0}, {1, 0.5f}, {0, 0}, {-8, -4});
        button->AddComponent<UIImage>();
        button->AddComponent<Button>();
        SceneObject* label = s.CreateObject("Label", &panel->transform());
        label->AddComponent<UIRect>()->Set({0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
        label->AddComponent<Text>()->text = "Row " + std::to_string(i);
    }
}

// Keep this size equal to the one BM_CanvasDraws300 passes to AppendCanvasDraws.
EngineConfig Config() {
    EngineConfig c;
    c.screenWidth = 1920;
    c.screenHeight = 1080;
    return c;
}

void BM_LayoutAndHitTest300(benchmark::State& state) {
    EngineHost eHost(Config());
    Engine& e = eHost.engine();
    BuildCanvas(e);
    UISystem& ui = UISystem::Of(e);
    // With one canvas unit to a pixel this point lies inside a panel, not in a gap: column 5 spans
    // x 620 to 730.
    for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({700, 500}).receiver);
}
BENCHMARK(BM_LayoutAndHitTest300);

void BM_CanvasDraws300(benchmark::State& state) {
    EngineHost eHost(Config());
    Engine& e = eHost.engine();
    BuildCanvas(e);
    CanvasDraws frame;
    for (auto _ : state) {
        // AppendCanvasDraws adds to both lists. Without clearing, they would grow with every
        // iteration and the time would depend on the iteration count.
        frame.ui.Clear();
        frame.worldUI.clear();
        AppendCanvasDraws(e.scene(), 1920, 1080, frame.ui, frame.worldUI);
        benchmark::DoNotOptimize(frame.ui.commands.data());
    }
}
BENCHMARK(BM_CanvasDraws300);

void BM_FrameWithHoveringPointer300(benchmark::State& state) {
    EngineHost eHost(Config());
    Engine& e = eHost.engine();
    BuildCanvas(e);
    Input::Of(e).SetPointer({700, 500}, false);
    // The step is fixed, so simulated time does not follow the machine's speed. The pointer is set
    // once and stays put, and no renderer is added, so no drawing is timed.
    for (auto _ : state) e.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithHoveringPointer300);

// A controller's player: one of the buttons selected, and every frame (arg 1) or none (arg 0) a
// push that moves the selection.
void BM_FrameWhileNavigating300(benchmark::State& state) {
    EngineHost eHost(Config());
    Engine& e = eHost.engine();
    BuildCanvas(e);
    InputSettings in;
    in.axes.resize(1);
    in.axes[0].name = "NavX";
    Input::Of(e).Configure(in);
    UISystem& ui = UISystem::Of(e);
    ui.navigation().Configure({"NavX", "", "", ""});
    Input::Of(e).SetAxisOverride("NavX", 1);
    e.Frame(1.0f / 60.0f);  // the first push selects
    Input::Of(e).SetAxisOverride("NavX", 0);
    e.Frame(1.0f / 60.0f);
    float push = 1;
    for (auto _ : state) {
        if (state.range(0)) {
            push = -push;  // a fresh push each frame, alternating
            Input::Of(e).SetAxisOverride("NavX", push);
        }
        e.Frame(1.0f / 60.0f);
    }
    if (!ui.navigation().selected()) state.SkipWithError("nothing selected");
}
BENCHMARK(BM_FrameWhileNavigating300)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
