// Clicks its button when a named virtual input button goes down.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Button;

class QV_UIKeyInvoker : public Component {
public:
    std::string input;

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_UIKeyInvoker>& t);

private:
    Ref<Button> button;
};

}  // namespace cw
