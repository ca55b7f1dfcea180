/*
 * Opens OpenGL contexts by trying one way at a time and handing out an object only once it has
 * passed all checks. Offscreen creation takes EGL displays through TryDisplay, which either fills
 * the shared Impl or releases the context and surface it made and says why; window creation goes
 * through SDLLibrary instead. The offscreen flag in Impl then decides which half of its fields the
 * later calls and the destructor use. A new context comes back current, with its description read
 * from the running driver.
 */
#include "platform/render/GLContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "platform/input/SDLLibrary.h"

namespace cw {
namespace {

// Both go into the context request and, as 3 * 10 + 3 = 33, into the check against
// epoxy_gl_version, which codes versions the same way. The error texts spell out 3.3 by
// themselves, so they have to change along with these.
constexpr int kMajor = 3, kMinor = 3;

// Matches whole names in a space-separated list, so a name that merely starts a longer one does
// not count: a hit followed by '_' fails the test on p[n] and the search goes on behind it. A null
// list, which eglQueryString returns on failure, holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

std::string EglErrorName(EGLint e) {
    switch (e) {
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
        default: return "EGL error " + std::to_string(e);
    }
}

// Needs a current context, since glGetString has nothing to ask otherwise. A null answer becomes
// "?" because building a std::string from null is undefined.
std::string GlDescription() {
    auto str = [](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

}  // namespace

struct GLContext::Impl {
    // Selects the EGL fields when true and the SDL fields when false; the other set keeps its
    // empty defaults.
    bool offscreen = true;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
    std::shared_ptr<const SDLLibrary> sdl;  // windows only
    std::string description;

    // One EGL display: a 3.3 core context made current, or the reason it failed.
    bool TryDisplay(EGLDisplay dpy, const std::string& platform, std::string& why) {
        if (dpy == EGL_NO_DISPLAY) {
            why = platform + ": no display";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(dpy, &major, &minor)) {
            why = platform + ": eglInitialize failed (" + EglErrorName(eglGetError()) + ")";
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_API)) {
            why = platform + ": no desktop OpenGL API";
            return false;
        }
        const char* exts = eglQueryString(dpy, EGL_EXTENSIONS);
        const bool surfaceless = HasExtension(exts, "EGL_KHR_surfaceless_context");
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // A display may offer no matching pbuffer config. It can still serve when the context
        // needs neither a config nor a surface, so both extensions are required: without a config
        // the pbuffer below could not be created.
        if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) {
            if (!HasExtension(exts, "EGL_KHR_no_config_context") || !surfaceless) {
                why = platform + ": no RGBA8 pbuffer config";
                return false;
            }
            config = EGL_NO_CONFIG_KHR;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, kMajor, EGL_CONTEXT_MINOR_VERSION, kMinor,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
        EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
        if (ctx == EGL_NO_CONTEXT) {
            why = platform + ": no OpenGL 3.3 core context (" + EglErrorName(eglGetError()) + ")";
            return false;
        }
        EGLSurface surf = EGL_NO_SURFACE;
        if (!surfaceless) {
            // We render into framebuffer objects; the pbuffer only satisfies eglMakeCurrent.
            const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
            surf = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
            if (surf == EGL_NO_SURFACE) {
                eglDestroyContext(dpy, ctx);
                why = platform + ": no pbuffer surface (" + EglErrorName(eglGetError()) + ")";
                return false;
            }
        }
        if (!eglMakeCurrent(dpy, surf, surf, ctx)) {
            why = platform + ": eglMakeCurrent failed (" + EglErrorName(eglGetError()) + ")";
            if (surf != EGL_NO_SURFACE) eglDestroySurface(dpy, surf);
            eglDestroyContext(dpy, ctx);
            return false;
        }
        // epoxy_gl_version asks the current context, so this check has to follow eglMakeCurrent.
        // It returns 33 for 3.3 and 45 for 4.5.
        if (epoxy_gl_version() < kMajor * 10 + kMinor) {
            why = platform + ": OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
            // Unbound first, because EGL puts off destroying a context or surface while it is
            // current.
            eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surf != EGL_NO_SURFACE) eglDestroySurface(dpy, surf);
            eglDestroyContext(dpy, ctx);
            return false;
        }
        // Stored only once nothing can fail any more, so a failed try leaves these fields blank
        // for the next display.
        display = dpy;
        context = ctx;
        surface = surf;
        description = "EGL " + platform + ": " + GlDescription();
        return true;
    }
};

GLContext::GLContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GLContext::~GLContext() {
    if (impl_->offscreen) {
        if (impl_->display == EGL_NO_DISPLAY) return;
        // Another context may be current on this thread; that one is left bound.
        if (eglGetCurrentContext() == impl_->context) {
            eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        if (impl_->surface != EGL_NO_SURFACE) eglDestroySurface(impl_->display, impl_->surface);
        eglDestroyContext(impl_->display, impl_->context);
        // The display stays initialised: EGL shares it between every context of the process,
        // and terminating it would pull the others down with this one.
        eglReleaseThread();
    } else if (impl_->sdlContext) {
        // The window stays with the caller. impl_ is freed after this body, so its hold on the SDL
        // library lasts through the call.
        impl_->sdl->GL_DeleteContext(impl_->sdlContext);
    }
}

std::unique_ptr<GLContext> GLContext::CreateOffscreen(std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::vector<std::string> reasons;
    std::string why;

    // Without a display this asks for the client extensions, which are known before any display is
    // opened. An EGL that lacks them answers null, HasExtension then says no throughout, and just
    // the default display is tried.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool platformDisplays = HasExtension(clientExts, "EGL_EXT_platform_base");

    if (platformDisplays && HasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (impl->TryDisplay(d, "surfaceless", why)) return std::unique_ptr<GLContext>(new GLContext(std::move(impl)));
        reasons.push_back(why);
    }
    if (platformDisplays && HasExtension(clientExts, "EGL_EXT_platform_device") &&
        HasExtension(clientExts, "EGL_EXT_device_enumeration")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        // At most eight devices are asked for. They are tried in the order EGL lists them, and the
        // first that passes wins.
        if (eglQueryDevicesEXT(8, devices, &count) && count > 0) {
            for (EGLint i = 0; i < count; ++i) {
                EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (impl->TryDisplay(d, "device " + std::to_string(i), why)) {
                    return std::unique_ptr<GLContext>(new GLContext(std::move(impl)));
                }
                reasons.push_back(why);
            }
        } else {
            reasons.push_back("device: no EGL devices");
        }
    }
    if (impl->TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display", why)) {
        return std::unique_ptr<GLContext>(new GLContext(std::move(impl)));
    }
    reasons.push_back(why);

    error = "no offscreen OpenGL 3.3 context";
    // Joins the attempts in order, for example "no offscreen OpenGL 3.3 context: surfaceless: no
    // display; device: no EGL devices; ...".
    for (std::size_t i = 0; i < reasons.size(); ++i) error += (i == 0 ? ": " : "; ") + reasons[i];
    return nullptr;
}

void GLContext::PrepareWindowAttributes(const SDLLibrary& sdl) {
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into our own framebuffers; the window needs colour only.
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    sdl.GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GLContext> GLContext::CreateForWindow(SDL_Window* window, bool vsync, std::string& error) {
    if (!window) {
        error = "no window for the OpenGL context";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->offscreen = false;
    impl->window = window;
    impl->sdl = SDLLibrary::Open(error);
    if (!impl->sdl) return nullptr;
    impl->sdlContext = impl->sdl->GL_CreateContext(window);
    if (!impl->sdlContext) {
        error = std::string("no OpenGL 3.3 core context on the window: ") + impl->sdl->GetError();
        return nullptr;
    }
    // From here the GLContext owns the SDL context, so the failure returns below delete it through
    // the destructor.
    auto ctx = std::unique_ptr<GLContext>(new GLContext(std::move(impl)));
    if (!ctx->MakeCurrent()) {
        error = std::string("cannot make the window's OpenGL context current: ") + ctx->impl_->sdl->GetError();
        return nullptr;
    }
    if (epoxy_gl_version() < kMajor * 10 + kMinor) {
        error = "the window's OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
        return nullptr;
    }
    // The swap interval belongs to the current context, so it is set after MakeCurrent: 1 waits
    // for the vertical blank, 0 does not.
    ctx->impl_->sdl->GL_SetSwapInterval(vsync ? 1 : 0);
    ctx->impl_->description = "SDL window: " + GlDescription();
    return ctx;
}

bool GLContext::offscreen() const { return impl_->offscreen; }

bool GLContext::MakeCurrent() {
    // EGL reports success as true, SDL as 0; both come out as true here.
    if (impl_->offscreen) return eglMakeCurrent(impl_->display, impl_->surface, impl_->surface, impl_->context);
    return impl_->sdl->GL_MakeCurrent(impl_->window, impl_->sdlContext) == 0;
}

void GLContext::SwapBuffers() {
    if (!impl_->offscreen) impl_->sdl->GL_SwapWindow(impl_->window);
}

void GLContext::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (!impl_->offscreen) impl_->sdl->GL_GetDrawableSize(impl_->window, &width, &height);
}

const std::string& GLContext::description() const { return impl_->description; }

}  // namespace cw
