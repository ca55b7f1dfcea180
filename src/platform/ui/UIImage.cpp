#include "platform/ui/UIImage.h"

#include "platform/content/Reflect.h"

namespace cw {

void UIImage::Reflect(TypeBuilder<UIImage>& t) {
    ReflectGraphic(t);
    t.Field("cornerRadius", &UIImage::cornerRadius);
}
// The name designers know; the class name keeps clear of the renderer's pixel image.
}  // namespace cw
