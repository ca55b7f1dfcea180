// A framebuffer with a colour renderbuffer and, optionally, depth; remade when its size, sample
// count or depth need change.
#pragma once

#include "platform/render/internal/GLApi.h"

namespace cw::gl {

struct GLTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = -1;
    bool withDepth = false;

    void Release();
    // False (and released) when the framebuffer is not complete.
    bool Ensure(int w, int h, int s, bool wantDepth);
};

}  // namespace cw::gl
