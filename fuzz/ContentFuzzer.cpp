// libFuzzer target: one JSON file in a copy of the shipped content, loaded in the role given by
// CRASHWAVE_FUZZ_ROLE at compile time (scene, template, data asset or animation). Bad content
// must end in ContentError; anything else (a crash, a hang, another exception) is a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using namespace cw;

namespace {

enum class Role { Scene, Template, DataAsset, Animation };
constexpr Role kRole = Role::CRASHWAVE_FUZZ_ROLE;

std::string g_root;

// Where the input goes: a scene the project lists, a template, a data asset and an animator
// controller that the shipped content also loads, so references into and out of it resolve.
std::string TargetFile() {
    switch (kRole) {
        case Role::Scene: return g_root + "/scenes/Farmland.json";
        case Role::Template: return g_root + "/templates/Walker.json";
        case Role::DataAsset: return g_root + "/resources/QV_Waves.json";
        case Role::Animation: return g_root + "/anim/zombie.json";
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* content = std::getenv("CRASHWAVE_CONTENT");
    const fs::path source = content ? content : CRASHWAVE_CONTENT_DIR;
    g_root = (fs::temp_directory_path() / ("crashwave-fuzz-" + std::to_string(getpid()))).string();
    fs::remove_all(g_root);
    fs::copy(source, g_root, fs::copy_options::recursive);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    Log::SetSink([](Log::Level, std::string_view) {});  // content errors are expected, and noisy
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = TargetFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    EngineConfig cfg;
    cfg.contentDir = g_root;
    try {
        EngineHost host(cfg, RegisterGameTypes);
        Engine& engine = host.engine();
        switch (kRole) {
            case Role::Scene:
                if (SceneManager::Of(engine).LoadSceneNow("Farmland"))
                    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
                break;
            case Role::Template: Content::Of(engine).Template("Walker"); break;
            case Role::DataAsset:  // the file itself and everything the catalogues reach from it
                for (const char* name : {"QV_Waves", "QV_Settings", "QV_PlayerVehicles"}) Content::Of(engine).LoadResource(name);
                break;
            case Role::Animation: Content::Of(engine).LoadAsset("animator/zombie"); break;
        }
    } catch (const ContentError&) {
    }
    return 0;
}
