/*
 * Binds the UI component classes to the names a TypeRegistry knows them by, all in one call to
 * RegisterUITypes. A new component type needs both its include and its own line here before this
 * call registers it.
 */
#include "platform/ui/UITypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderValueText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace cw {

void RegisterUITypes(TypeRegistry& types) {
    RegisterComponentType<Button>(types, "Button");
    RegisterComponentType<Canvas>(types, "Canvas");
    RegisterComponentType<CanvasGroup>(types, "CanvasGroup");
    RegisterComponentType<HorizontalLayoutGroup>(types, "HorizontalLayoutGroup");
    RegisterComponentType<NavigationScope>(types, "NavigationScope");
    RegisterComponentType<PortraitRect>(types, "PortraitRect");
    RegisterComponentType<Slider>(types, "Slider");
    RegisterComponentType<SliderValueText>(types, "SliderValueText");
    RegisterComponentType<Text>(types, "Text");
    // The registered name is "Image" although the class is UIImage; the other entries repeat the
    // class name.
    RegisterComponentType<UIImage>(types, "Image");
    RegisterComponentType<UIRect>(types, "UIRect");
}

}  // namespace cw
