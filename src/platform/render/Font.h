// The UI font: a regular and a bold face baked once into one signed-distance-field atlas, so
// that text stays sharp at every size on screen and in the world. Measuring and layout work on
// the CPU alone; the renderer only uploads the atlas.
#pragma once

#include "platform/core/Math.h"
#include "platform/draw2d/Draw2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Font {
public:
    static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct TextStyle {
        float size = 16;  // em size in pixels
        bool bold = false;
        TextHAlign hAlign = TextHAlign::Left;
        TextVAlign vAlign = TextVAlign::Top;
        bool wrap = false;
        float lineSpacing = 1;
    };

    // A glyph's quad in layout space and its place in the atlas (0..1).
    struct Quad {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };

    // Nothing, with the reason in `error`, when a file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath,
                                      std::string& error);
    static std::unique_ptr<Font> LoadDefault(std::string& error);
    // The same font from an atlas baked beforehand (WriteBaked; the build writes one into the
    // content as fonts/ui.sdf), which skips the slow part. A missing or damaged file, or one made
    // from other font files, is baked again here.
    static std::unique_ptr<Font> LoadBaked(const std::string& regularPath, const std::string& boldPath,
                                           const std::string& bakedPath, std::string& error);
    // The reason when the file cannot be written.
    std::optional<std::string> WriteBaked(const std::string& path) const;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float LineHeight(float size, bool bold = false) const;
    float Ascent(float size, bool bold = false) const;
    float Descent(float size, bool bold = false) const;  // below the baseline, positive

    // Width of the widest line and height of the block, as Layout places them. A wrapWidth
    // above 0 breaks lines at spaces to fit it.
    Vec2 Measure(std::string_view text, float size, bool bold = false, float wrapWidth = 0,
                 float lineSpacing = 1) const;

    // Appends the quads of `text` aligned in `rect`. `snap` puts pens and baselines on whole
    // pixels (crisper screen text). Characters the font lacks show as '?'.
    void Layout(std::string_view text, const DrawRect& rect, const TextStyle& style, bool snap,
                std::vector<Quad>& out) const;

    // The atlas: one byte per texel, 128 on the glyph outline, more inside.
    int atlasWidth() const;
    int atlasHeight() const;
    const std::vector<std::uint8_t>& atlas() const;
    // Atlas values (0..1) of the glyph edge, and of an outline `outlinePx` wide at `size`.
    float EdgeThreshold() const;
    float OutlineThreshold(float outlinePx, float size) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    static bool ReadFaces(Impl& impl, const std::string& regularPath, const std::string& boldPath, std::string& error);
    static std::unique_ptr<Font> Bake(std::unique_ptr<Impl> impl, std::string& error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw
