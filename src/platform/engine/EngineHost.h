// EngineHost: builds an engine and every service it runs with, in one declared order, and
// registers the engine's types (plus the caller's: the game's, a test's) before anything loads.
//
//   1. the type registry          (outlives the engine: components keep their type description)
//   2. the engine                 (scenes, the frame, time, random, routines)
//   3. Content                    (the project settings; throws ContentError on a bad project file)
//   4. PrefStore
//   5. Input                      (bindings from the project, the stored key map; step 1 polls it first)
//   6. SceneManager               (step 9)
//   7. PhysicsWorld               (step 4)
//   8. UISystem                   (step 1, after Input: the pointer hit-test)
//   9. AudioSystem                (step 10, after Render)
//  10. DeferredPoses, DrawnWork   (drawn-only animation channels, billboards: before a frame is drawn)
//  11. Renderables, CameraRegistry, VehicleRegistry
//  12. the renderer, when the run draws (AddRenderer: it needs the window, made by the caller)
// The services go in the reverse order, after the live scene and the templates are unloaded.
#pragma once

#include <functional>
#include <memory>

#include "platform/content/TypeRegistry.h"
#include "platform/core/Engine.h"

namespace cw {

class RenderSystem;

class EngineHost {
public:
    explicit EngineHost(EngineConfig config, const std::function<void(TypeRegistry&)>& registerTypes = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engine& engine() { return engine_; }
    TypeRegistry& types() { return types_; }

    void AddRenderer(std::unique_ptr<RenderSystem> renderer);

private:
    TypeRegistry types_;
    Engine engine_;
};

}  // namespace cw
