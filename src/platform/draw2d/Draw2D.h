// The 2D draw types that the UI, the on-screen touch controls and the renderer share: rectangles
// and text runs in a back-to-front list, for the screen or placed in the world. Plain data that
// depends on nothing but the math types, so that input and ui need no renderer header.
//
// Screen UI is in pixels of the viewport, origin top-left, y down. Colours are sRGB, 0..1.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cw {

class Scene;

struct DrawRect {
    float x = 0, y = 0, width = 0, height = 0;  // origin top-left, y down
};

// A rect's fill: one colour, or a linear blend across it.
enum class RectGradient : std::uint8_t { None, Horizontal, Vertical };

enum class TextHAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct UIDrawCommand {
    enum class Kind : std::uint8_t { Rect, Text };
    Kind kind = Kind::Rect;
    DrawRect rect;
    Color color{1, 1, 1, 1};
    bool clip = false;       // draw only inside clipRect (screen UI only)
    DrawRect clipRect;

    // Rect
    float cornerRadius = 0;
    float borderWidth = 0;   // drawn inside the rect, in borderColor
    Color borderColor{0, 0, 0, 1};
    // From `color` at the left (Horizontal) or top (Vertical) edge to gradientColor at the other.
    RectGradient gradient = RectGradient::None;
    Color gradientColor{0, 0, 0, 0};

    // Text: UTF-8; '\n' breaks lines. fontSize is the em size in pixels (units for world UI).
    std::string text;
    float fontSize = 16;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool bold = false;
    bool wrap = false;        // also break at spaces to stay inside rect.width
    float lineSpacing = 1;    // multiple of the font's line height
    float outlineWidth = 0;   // pixels; up to about fontSize / 5
    Color outlineColor{0, 0, 0, 1};
};

// Back to front: later commands cover earlier ones.
struct UIDrawList {
    std::vector<UIDrawCommand> commands;

    UIDrawCommand& AddRect(const DrawRect& r, const Color& c, float cornerRadius = 0) {
        UIDrawCommand& cmd = commands.emplace_back();
        cmd.kind = UIDrawCommand::Kind::Rect;
        cmd.rect = r;
        cmd.color = c;
        cmd.cornerRadius = cornerRadius;
        return cmd;
    }
    UIDrawCommand& AddText(std::string text, const DrawRect& r, float fontSize, const Color& c,
                           TextHAlign h = TextHAlign::Left, TextVAlign v = TextVAlign::Top,
                           bool bold = false) {
        UIDrawCommand& cmd = commands.emplace_back();
        cmd.kind = UIDrawCommand::Kind::Text;
        cmd.rect = r;
        cmd.color = c;
        cmd.text = std::move(text);
        cmd.fontSize = fontSize;
        cmd.hAlign = h;
        cmd.vAlign = v;
        cmd.bold = bold;
        return cmd;
    }
    void Clear() { commands.clear(); }
};

// A UI draw list placed in the world (floating damage numbers, health bars). The list's x runs
// along the model's +x and its y (down) along the model's -y, on the model's z = 0 plane, read
// from its -z side. One list unit is one model unit: scale the model (for example by 0.01) to
// lay a label out in pixel-like units.
struct WorldUIDraw {
    Mat4 model{1.0f};
    bool faceCamera = false;  // keep the model's position and scale, turn the plane to the camera
    bool depthTest = true;    // false: drawn over the scene
    UIDrawList list;
};

// Something that draws 2D over a scene's frame (the UI's canvases): asked by the frame builder for
// a width x height viewport, it appends screen draws to `screen` and world-placed lists to `world`.
class Draw2DSource {
public:
    virtual ~Draw2DSource() = default;
    virtual void AppendDraws(Scene& scene, int width, int height, UIDrawList& screen,
                             std::vector<WorldUIDraw>& world) = 0;
};

}  // namespace cw
