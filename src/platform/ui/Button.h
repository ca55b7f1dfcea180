// Button: a press and a release over the same interactable button is a click, which invokes
// onClick (run-time listeners in the order added, then the designer calls of "onClick").
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick() override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace cw
