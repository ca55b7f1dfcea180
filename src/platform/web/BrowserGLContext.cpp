// cw::GLContext in the browser: a WebGL 2 context on the page's canvas. The browser shows the
// frame when the frame's callback returns, so SwapBuffers has nothing to do; there is no
// offscreen context (screenshots are taken of the page).
#include <emscripten/html5.h>

#include "platform/render/GLContext.h"
#include "platform/render/internal/GLApi.h"
#include "platform/web/BrowserInput.h"

namespace cw {

struct GLContext::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::string description;
};

GLContext::GLContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GLContext::~GLContext() {
    if (impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

std::unique_ptr<GLContext> GLContext::CreateOffscreen(std::string& error) {
    error = "no offscreen OpenGL context in the browser";
    return nullptr;
}

void GLContext::PrepareWindowAttributes(const SDLLibrary& /*sdl*/) {}

std::unique_ptr<GLContext> GLContext::CreateForWindow(SDL_Window* /*window*/, bool /*vsync*/, std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // The scene is drawn into the renderer's own framebuffers; the canvas needs opaque colour only.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    auto impl = std::make_unique<Impl>();
    impl->context = emscripten_webgl_create_context(BrowserInput::kCanvas, &attrs);
    if (impl->context <= 0) {
        error = "this browser offers no WebGL 2";
        return nullptr;
    }
    auto ctx = std::unique_ptr<GLContext>(new GLContext(std::move(impl)));
    if (!ctx->MakeCurrent()) {
        error = "cannot make the WebGL 2 context current";
        return nullptr;
    }
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    ctx->impl_->description = "WebGL 2: " + text(GL_RENDERER) + " " + text(GL_VERSION);
    return ctx;
}

bool GLContext::offscreen() const { return false; }

bool GLContext::MakeCurrent() {
    return emscripten_webgl_make_context_current(impl_->context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void GLContext::SwapBuffers() {}

void GLContext::DrawableSize(int& width, int& height) const {
    emscripten_get_canvas_element_size(BrowserInput::kCanvas, &width, &height);
}

const std::string& GLContext::description() const { return impl_->description; }

}  // namespace cw
