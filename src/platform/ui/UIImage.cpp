#include "platform/ui/UIImage.h"

namespace cw {

// The name designers know; the class name keeps clear of the renderer's pixel image.
}  // namespace cw
