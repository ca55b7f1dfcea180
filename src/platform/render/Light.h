// Light: the sun (the first enabled directional light of the scene) or a point or spot light.
// Lights shine along their object's forward (+z).
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"

namespace cw {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> values[] = {
        {"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}};
};

class Light : public Component {
public:
    LightType type = LightType::Point;  // "lightType" in data: "type" names the component there
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // m, point and spot
    float spotAngle = 30;  // full cone, degrees
    bool shadows = true;   // directional only: the sun casts the shadow map
    float shadowStrength = 0.75f;

    static void Reflect(TypeBuilder<Light>& t);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cw
