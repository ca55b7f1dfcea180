// Turns UI draw lists into triangles for the 2D shader: rounded rectangles as distance-field
// quads and text as glyph quads, in runs that share a clip rectangle.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <vector>

namespace cw::gl {

struct UIVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float p0, p1, p2, p3;
    float r2, g2, b2, a2;
};

struct UIRun {
    std::size_t first = 0, count = 0;  // vertices
    bool clip = false;
    DrawRect clipRect;
};

class UIGeometry {
public:
    void Clear();
    // Pixel coordinates; glyphs land on whole pixels.
    void AddScreen(const UIDrawList& list, const Font& font);
    // Placed by `model`: list x along +x, list y (down) along -y, on z = 0. No clipping.
    void AddWorld(const UIDrawList& list, const Font& font, const Mat4& model);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<UIRun>& runs() const { return runs_; }
    long long triangles() const { return static_cast<long long>(vertices_.size() / 3); }

private:
    void Add(const UIDrawList& list, const Font& font, const Mat4* model);
    void Quad(const Mat4* model, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Color& c, const Vec4& params, const Color& c2);
    // Corners in the order top-left, top-right, bottom-right, bottom-left; blended across the quad.
    void Quad(const Mat4* model, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Color (&corners)[4], const Vec4& params, const Color& c2);
    void StartRun(bool clip, const DrawRect& rect);

    std::vector<UIVertex> vertices_;
    std::vector<UIRun> runs_;
    std::vector<Font::Quad> glyphs_;
};

}  // namespace cw::gl
