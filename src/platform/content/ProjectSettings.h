// content/project.json: the scene list (index 0 = main menu), layers, tags, the layer collision
// matrix, virtual input and quality levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cw {

class Engine;

struct InputBinding {
    std::string name;
    std::vector<std::string> positive;  // key names; for buttons the keys that press it
    std::vector<std::string> negative;  // axes only
    std::vector<std::string> controller;  // controller buttons/axes feeding it ("a", "leftx", "righttrigger")
    std::vector<std::string> controllerNegative;  // axes only: controller buttons/axes pushing it below 0 ("dpdown")
    bool invertController = false;
};

// The virtual inputs that move the UI's selection and press the selected control; empty names
// leave that part of navigation off.
struct UINavigationBindings {
    std::string horizontal, vertical;  // axes
    std::string submit;                // a button
    std::string cancel;                // a button: closes the panel on top
};

struct InputSettings {
    std::vector<InputBinding> buttons;
    std::vector<InputBinding> axes;
    UINavigationBindings navigation;
};

struct QualityLevel {
    std::string name;
    int shadowResolution = 1024;
    float shadowDistance = 60;
    float renderScale = 1;
    int msaa = 4;  // samples; 0 = off
};

struct ProjectSettings {
    std::vector<std::string> scenes;
    std::array<std::string, 32> layers;
    std::vector<std::string> tags;
    std::array<uint32_t, 32> collisionMask;  // collisionMask[a] bit b: layers a and b touch
    InputSettings input;
    std::vector<QualityLevel> qualityLevels;
    int defaultQuality = 0;

    int LayerIndex(const std::string& name) const;  // -1 when unknown
    int SceneIndex(const std::string& name) const;  // -1 when unknown
    bool LayersCollide(int a, int b) const { return (collisionMask[a] >> b) & 1u; }

    // Throws ContentError naming `file` and the JSON path on bad data.
    static ProjectSettings Parse(const nlohmann::json& j, const std::string& file);
};

// Layer numbers and masks by name, from the loaded project settings.
struct LayerMask {
    uint32_t value = 0;
    // By the layer names of `engine`'s project.
    static int NameToLayer(Engine& engine, const std::string& name);  // -1 when unknown
    static uint32_t GetMask(Engine& engine, std::initializer_list<const char*> names);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
};

}  // namespace cw
