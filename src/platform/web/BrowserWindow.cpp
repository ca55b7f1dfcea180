// cw::Window in the browser: the page's canvas (#canvas), which the page's style sizes to the
// screen. Its drawable is the canvas's CSS size in device pixels.
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Window.h"
#include "platform/web/BrowserInput.h"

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

}  // namespace cw
