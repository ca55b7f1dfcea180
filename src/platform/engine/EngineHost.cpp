/*
 * Assembles the engine with its services and takes them down again. The constructor fills the type
 * registry first and hands the engine a pointer to it, then creates the services one by one. Later
 * steps read earlier ones: the project settings held by Content shape the input, physics and UI
 * services, and the stored key map is read from the preferences service the engine already holds.
 * Input bindings, UI navigation and quality levels are applied only when Content reports a loaded
 * project.
 */
#include "platform/engine/EngineHost.h"

#include "platform/anim/AnimTypes.h"
#include "platform/anim/DeferredPoses.h"
#include "platform/core/DrawnWork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/Content.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMapStore.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderables.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "platform/vehicle/VehicleRegistry.h"
#include "platform/vehicle/VehicleTypes.h"

namespace cw {

EngineHost::EngineHost(EngineConfig config, const std::function<void(TypeRegistry&)>& registerTypes)
    : engine_(std::move(config)) {
    RegisterContentTypes(types_);
    RegisterPhysicsTypes(types_);
    RegisterRenderTypes(types_);
    RegisterAnimTypes(types_);
    RegisterAudioTypes(types_);
    RegisterUITypes(types_);
    RegisterVehicleTypes(types_);
    // An empty function is the default argument, and calling one would throw, so it is tested
    // first.
    if (registerTypes) registerTypes(types_);
    engine_.SetComponentTypes(&types_);

    const EngineConfig& cfg = engine_.config();
    auto content = std::make_unique<Content>(engine_, types_, cfg.contentDir);
    // Refers into the Content object on the heap; moving the unique_ptr into the engine leaves
    // that object where it is, so the settings can still be read below.
    const ProjectSettings& project = content->project();
    const bool loaded = content->loaded();
    engine_.AddSystem(std::move(content));
    engine_.AddSystem(std::make_unique<PrefStore>(cfg.prefsPath.empty() ? PrefStore::DefaultPath() : cfg.prefsPath));
    auto input = std::make_unique<Input>();
    if (loaded) input->Configure(project.input);
    KeyMapStore::Load(*input, PrefStore::Of(engine_));
    engine_.AddSystem(std::move(input));
    engine_.AddSystem(std::make_unique<SceneManager>(engine_));
    engine_.AddSystem(std::make_unique<PhysicsWorld>(engine_, project.collisionMask));
    auto ui = std::make_unique<UISystem>(engine_);
    if (loaded) ui->navigation().Configure(project.input.navigation);
    engine_.AddSystem(std::move(ui));
    engine_.AddSystem(std::make_unique<AudioSystem>(engine_, cfg.headless));
    engine_.AddSystem(std::make_unique<DeferredPoses>());
    engine_.AddSystem(std::make_unique<DrawnWork>());
    engine_.AddSystem(std::make_unique<Renderables>());
    engine_.AddSystem(std::make_unique<CameraRegistry>());
    engine_.AddSystem(std::make_unique<DisplayMode>());
    engine_.AddSystem(std::make_unique<VehicleRegistry>());

    if (loaded) {
        engine_.SetQualityLevelCount(static_cast<int>(project.qualityLevels.size()));
        engine_.SetQualityLevel(project.defaultQuality);
    }
}

// Shutdown runs while both members are alive. They are then destroyed in reverse order of
// declaration, the engine before the registry it points to.
EngineHost::~EngineHost() { engine_.Shutdown(); }

void EngineHost::AddRenderer(std::unique_ptr<RenderSystem> renderer) { engine_.AddSystem(std::move(renderer)); }

}  // namespace cw
