// FieldOfViewFit: keeps a camera's view wide enough on tall screens. The camera on the same object
// gets `verticalFieldOfView`, widened when the screen is so narrow that less than
// `minHorizontalFieldOfView` would be seen across. A phone held upright then shows the same
// subject as a wide screen, instead of a close-up of its middle.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class FieldOfViewFit : public Component {
public:
    float verticalFieldOfView = 60;       // degrees, on screens wide enough
    float minHorizontalFieldOfView = 60;  // degrees

    // The vertical field of view for a screen of width x height pixels.
    float FieldOfViewFor(int width, int height) const;

    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<FieldOfViewFit>& t);

private:
    void Apply();
};

}  // namespace cw
