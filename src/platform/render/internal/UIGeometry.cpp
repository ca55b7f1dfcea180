/*
 * Turns UI draw lists into one array of triangle vertices, split into runs that share a clip
 * state. Add walks the commands in order, calls StartRun for each and then emits a Quad per
 * visible rectangle or glyph. Quad counts its vertices on the last run, so a run must be open
 * before it is called. Rectangles and text share one vertex layout, told apart by the sign of the
 * first parameter. Vertices and runs pile up over several lists until Clear.
 */
#include "platform/render/internal/UIGeometry.h"

namespace cw::gl {
namespace {

// a, moved away from b by t of the way between them.
Color Beyond(const Color& a, const Color& b, float t) {
    return {a.r + (a.r - b.r) * t, a.g + (a.g - b.g) * t, a.b + (a.b - b.b) * t, a.a + (a.a - b.a) * t};
}

bool SameRect(const DrawRect& a, const DrawRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void UIGeometry::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UIGeometry::AddScreen(const UIDrawList& list, const Font& font) { Add(list, font, nullptr); }

void UIGeometry::AddWorld(const UIDrawList& list, const Font& font, const Mat4& model) { Add(list, font, &model); }

// Keeps the last run while the clip state matches; the rectangles matter only when clipping is on.
// A last run with no vertices, left by a command that was skipped, is given the new state instead
// of staying behind empty. Its first index still holds, as nothing was added since.
void UIGeometry::StartRun(bool clip, const DrawRect& rect) {
    if (!runs_.empty()) {
        UIRun& last = runs_.back();
        if (last.clip == clip && (!clip || SameRect(last.clipRect, rect))) return;
        if (last.count == 0) {
            last.clip = clip;
            last.clipRect = rect;
            return;
        }
    }
    UIRun run;
    run.first = vertices_.size();
    run.clip = clip;
    run.clipRect = rect;
    runs_.push_back(run);
}

void UIGeometry::Quad(const Mat4* model, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, const Color& c, const Vec4& p, const Color& c2) {
    const Color same[4] = {c, c, c, c};
    Quad(model, x0, y0, x1, y1, u0, v0, u1, v1, same, p, c2);
}

void UIGeometry::Quad(const Mat4* model, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, const Color (&cs)[4], const Vec4& p, const Color& c2) {
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    UIVertex corner[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 pos(xs[i], ys[i], 0);
        // With a model, y changes sign before the matrix: a corner at y = 10 in the list enters it
        // as -10.
        if (model) pos = Vec3(*model * Vec4(xs[i], -ys[i], 0, 1));
        const Color& c = cs[i];
        corner[i] = {pos.x, pos.y, pos.z, us[i], vs[i], c.r, c.g, c.b, c.a, p.x, p.y, p.z, p.w, c2.r, c2.g, c2.b, c2.a};
    }
    // Two triangles without an index buffer, so each quad adds six vertices, and the run's count
    // must grow by the same number.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corner[i]);
    runs_.back().count += 6;
}

void UIGeometry::Add(const UIDrawList& list, const Font& font, const Mat4* model) {
    for (const UIDrawCommand& cmd : list.commands) {
        // Clipping applies to screen lists only; a list with a model is drawn unclipped.
        StartRun(cmd.clip && !model, cmd.clipRect);
        const DrawRect& r = cmd.rect;
        if (cmd.kind == UIDrawCommand::Kind::Rect) {
            if (r.width <= 0 || r.height <= 0) continue;
            const bool blend = cmd.gradient != RectGradient::None;
            // A transparent fill alone is no reason to skip: a visible gradient end or border
            // still needs the quad.
            if (cmd.color.a <= 0 && (!blend || cmd.gradientColor.a <= 0) &&
                (cmd.borderWidth <= 0 || cmd.borderColor.a <= 0))
                continue;
            const float hw = r.width * 0.5f, hh = r.height * 0.5f;
            const float radius = std::clamp(cmd.cornerRadius, 0.0f, std::min(hw, hh));
            // One unit of margin leaves room for the antialiased edge.
            const float m = 1;
            Color cs[4] = {cmd.color, cmd.color, cmd.color, cmd.color};
            if (blend) {
                // The blend carried on into the margin, so that it meets its colours at the rect's edges.
                const bool across = cmd.gradient == RectGradient::Horizontal;
                // For a horizontal blend 100 units wide t is 0.01. A channel going from 0 to 1
                // then starts at -0.01 and ends at 1.01 on the widened quad, and passes 0 and 1
                // exactly at the rectangle's edges.
                const float t = m / (across ? r.width : r.height);
                const Color near = Beyond(cmd.color, cmd.gradientColor, t);
                const Color far = Beyond(cmd.gradientColor, cmd.color, t);
                cs[0] = near;
                cs[1] = across ? far : near;
                cs[2] = far;
                cs[3] = across ? near : far;
            }
            Quad(model, r.x - m, r.y - m, r.x + r.width + m, r.y + r.height + m, -hw - m, -hh - m, hw + m, hh + m,
                 cs, Vec4(hw, hh, radius, std::max(cmd.borderWidth, 0.0f)), cmd.borderColor);
        } else {
            if (cmd.text.empty() || cmd.fontSize <= 0) continue;
            if (cmd.color.a <= 0 && (cmd.outlineWidth <= 0 || cmd.outlineColor.a <= 0)) continue;
            glyphs_.clear();
            Font::TextStyle style;
            style.size = cmd.fontSize;
            style.bold = cmd.bold;
            style.hAlign = cmd.hAlign;
            style.vAlign = cmd.vAlign;
            style.wrap = cmd.wrap;
            style.lineSpacing = cmd.lineSpacing;
            font.Layout(cmd.text, r, style, model == nullptr, glyphs_);
            const float edge = font.EdgeThreshold();
            // Without an outline both thresholds are equal, which the fragment shader takes as
            // plain text.
            const float outline = cmd.outlineWidth > 0 ? font.OutlineThreshold(cmd.outlineWidth, cmd.fontSize) : edge;
            for (const Font::Quad& g : glyphs_) {
                Quad(model, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, cmd.color, Vec4(-1, edge, outline, 0),
                     cmd.outlineColor);
            }
        }
    }
}

}  // namespace cw::gl
