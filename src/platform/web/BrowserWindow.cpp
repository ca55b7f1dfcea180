// cw::Window in the browser: the page's canvas (#canvas), which the page's style sizes to the
// screen. Its drawable is the canvas's CSS size in device pixels.
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Window.h"
#include "platform/web/BrowserInput.h"

// The whole page goes fullscreen: its style already fits the canvas to the viewport.
EM_JS(int, cw_page_can_fullscreen, (), { return document.fullscreenEnabled ? 1 : 0; });
EM_JS(int, cw_page_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, cw_page_set_fullscreen, (int on), {
    const done = on ? document.documentElement.requestFullscreen() : document.exitFullscreen();
    if (!done) return 0;
    done.catch((e) => console.warn("fullscreen refused: " + e.message));
    return 1;
});

namespace cw {

std::unique_ptr<Window> Window::Create(const std::string& title, int /*width*/, int /*height*/, std::string& error) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(BrowserInput::kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = std::string("the page has no canvas ") + BrowserInput::kCanvas;
        return nullptr;
    }
    emscripten_set_window_title(title.c_str());
    BrowserInput::FitCanvas();
    return std::unique_ptr<Window>(new Window());
}

Window::~Window() = default;

void Window::DrawableSize(int& width, int& height) const {
    emscripten_get_canvas_element_size(BrowserInput::kCanvas, &width, &height);
}

float Window::pixelScale() const { return BrowserInput::PixelRatio(); }

bool Window::SetFullscreen(bool on) { return CanFullscreen() && cw_page_set_fullscreen(on ? 1 : 0) != 0; }

bool Window::fullscreen() const { return cw_page_fullscreen() != 0; }

bool Window::CanFullscreen() const { return cw_page_can_fullscreen() != 0; }

}  // namespace cw
