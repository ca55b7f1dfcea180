// The floating points number: shows the whole number it is given and removes itself after a
// short life.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_UIPoints : public Component {
public:
    float lifeTime = 1;

    void Display(int points);

    void Awake() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<QV_UIPoints>& t);

private:
    Ref<Text> text;
};

}  // namespace cw
