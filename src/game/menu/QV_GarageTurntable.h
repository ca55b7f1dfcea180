// The garage's showroom: turns the rig it sits on (the camera's) around the shown car at a steady
// pace from a three-quarter view at the start, so the car's sides and rear, where its weapons
// sit, show without waiting, and labels the car shown with its name.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_GarageTurntable : public Component {
public:
    Ref<Text> nameLabel;
    float startAngle = 35;       // degrees of the first view, to the car's front right
    float degreesPerSecond = 20;  // one turn in 18 s

    // The name shown for a car object: its template's name, in capitals.
    static std::string DisplayName(const std::string& objectName);

    float angle() const { return angle_; }

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_GarageTurntable>& t);

private:
    void Turn();
    float angle_ = 0;
};

}  // namespace cw
