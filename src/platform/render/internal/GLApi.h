// The OpenGL entry points the renderer uses: epoxy's on the desktop (OpenGL 3.3 core), the
// browser's WebGL 2 under emscripten (OpenGL ES 3.0, which the renderer keeps to).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#ifndef CW_GLES
#define CW_GLES 1
#endif
#else
#include <epoxy/gl.h>
#endif

namespace cw::gl {

// Whether the current context runs the renderer (a WebGL 2 context always does).
inline bool ContextSupported() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return epoxy_gl_version() >= 33;
#endif
}

}  // namespace cw::gl
