/*
 * Turns a regular and a bold TrueType face into one atlas of signed distance fields, then measures
 * UTF-8 text and lays it out as quads over that atlas. Both ways of loading parse the font files
 * first, because kerning is still read from them during layout; after that the glyphs are either
 * baked or taken from a file written by an earlier bake. Metrics are kept in base pixels and
 * multiplied by size / kBaseSize at use, so one atlas serves all sizes. Measuring and layout share
 * the same decoding, line breaking and width sums, which keeps their results in step.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // static, so that no other copy of stb_truetype can clash with ours
#include <stb_truetype.h>

namespace cw {
namespace {

// Glyphs are baked at this em size; the field reaches kPadding atlas texels beyond the outline,
// which bounds the widest outline to about a fifth of the font size.
constexpr float kBaseSize = 40;
constexpr int kPadding = 8;
constexpr int kOnEdge = 128;
// Atlas steps per texel of distance: 128 / 8 = 16. A texel on the outline holds 128, one 3 texels
// outside holds 128 - 48 = 80, and at 8 texels the value reaches 0.
constexpr float kDistanceScale = float(kOnEdge) / kPadding;
constexpr int kAtlasWidth = 1024;
constexpr char32_t kFallback = U'?';

// Latin-1 and the few symbols a game HUD tends to want, a PlayStation pad's face buttons and a
// Nintendo pad's minus among them.
std::vector<char32_t> BakedCodepoints() {
    // A code point may appear here only once. Bake keeps one glyph per code point and queues one
    // bitmap per entry, so a duplicate would overwrite the first position and then be normalised
    // twice. The '?' that stands in for missing characters comes from the first range.
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cps.push_back(c);
    for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026',
                       U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u2665', U'\u25B6',
                       U'\u25C0', U'\u2714', U'\u2716', U'\u221E', U'\u2715', U'\u25CB', U'\u25A1', U'\u25B3',
                       U'\u2212'}) {
        cps.push_back(c);
    }
    return cps;
}

// Turns malformed input into '?' instead of failing, and moves on by one byte after an error so
// the bytes behind it get their own chance: C3 41 gives '?' and then 'A'.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 110 means one, 1110
        // two, 11110 three. A continuation byte in lead position, or any other pattern, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(kFallback);  // a stray or truncated byte
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
        // E2 82 AC starts as 2, becomes 0x82 after the second byte and 0x20AC after the third.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kFallback);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// A character with nothing to draw, such as a space, keeps w at 0 and only moves the pen. The u
// and v values are fractions of the atlas once baking is done.
struct Glyph {
    int index = 0;         // in the font
    float advance = 0;     // base pixels
    float xoff = 0, yoff = 0, w = 0, h = 0;  // bitmap box relative to pen and baseline, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The stb font info points into `ttf` rather than owning a copy, so the bytes must stay unchanged
// and in place for as long as `info` is used.
struct Face {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 0;  // font units to base pixels
    float ascent = 0, descent = 0, lineGap = 0;  // base pixels, descent positive
    std::unordered_map<char32_t, Glyph> glyphs;

    // Needs the '?' entry to exist, since the second lookup is dereferenced unchecked; both
    // loading paths check for it before they hand out a Font.
    const Glyph& Find(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it == glyphs.end()) it = glyphs.find(kFallback);
        return it->second;
    }
    float Kern(const Glyph& a, const Glyph& b) const {
        return float(stbtt_GetGlyphKernAdvance(&info, a.index, b.index)) * scale;
    }
};

using Line = std::pair<std::size_t, std::size_t>;  // [begin, end) in the codepoints

}  // namespace

struct Font::Impl {
    Face faces[2];  // regular, bold
    std::vector<std::uint8_t> atlas;
    int atlasHeight = 0;

    const Face& face(bool bold) const { return faces[bold ? 1 : 0]; }

    // Sums advances in base pixels for [b, e), with kerning only between neighbours inside the
    // range. A line's first glyph is therefore never kerned against the one before the break, just
    // as in Layout.
    float Width(const Face& f, const std::u32string& cps, std::size_t b, std::size_t e) const {
        float w = 0;
        const Glyph* prev = nullptr;
        for (std::size_t i = b; i < e; ++i) {
            const Glyph& g = f.Find(cps[i]);
            if (prev) w += f.Kern(*prev, g);
            w += g.advance;
            prev = &g;
        }
        return w;
    }

    // Lines at '\n', and at spaces when a line would pass wrapWidth (base pixels; 0 = never).
    std::vector<Line> Break(const Face& f, const std::u32string& cps, float wrapWidth) const {
        std::vector<Line> lines;
        std::size_t start = 0;
        // Runs one step past the end so that the end of the text closes a line like '\n' does.
        // Empty text gives one empty line, and "a\n" gives two, the second empty.
        for (std::size_t i = 0; i <= cps.size(); ++i) {
            if (i < cps.size() && cps[i] != U'\n') continue;
            if (wrapWidth <= 0) {
                lines.emplace_back(start, i);
            } else {
                // Greedy wrapping: a line is closed at the previous space once the word ending at
                // j no longer fits, and that space belongs to neither line. With 10 pixels per
                // character and a wrapWidth of 50, "aa bb cc" measures 50 at the second word,
                // which still fits, and 80 at the third, giving [0, 5) and [6, 8). A single word
                // wider than wrapWidth has no earlier break and stays whole.
                std::size_t lineBegin = start, lastBreak = std::u32string::npos;
                for (std::size_t j = start; j <= i; ++j) {
                    if (j < i && cps[j] != U' ') continue;
                    // j ends a word
                    if (Width(f, cps, lineBegin, j) > wrapWidth && lastBreak != std::u32string::npos) {
                        lines.emplace_back(lineBegin, lastBreak);
                        lineBegin = lastBreak + 1;
                    }
                    lastBreak = j;
                }
                lines.emplace_back(lineBegin, i);
            }
            start = i + 1;
        }
        return lines;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadDefault(std::string& error) { return Load(kDefaultRegular, kDefaultBold, error); }

namespace {

// FNV-1a: tells the font files a baked atlas was made from.
std::uint64_t Hash(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The baked file: a header naming the baking constants, the characters and the font files, each
// face's glyphs, then the atlas. Same-machine binary layout (it is written by the build for this
// build).
constexpr char kBakedMagic[8] = {'C', 'W', 'S', 'D', 'F', '0', '0', '2'};
// Written and read as raw bytes, as is BakedGlyph. Nothing in it records the layout of the
// structs, so a change to either, or to Glyph, needs a different magic for existing files to be
// turned down.
struct BakedHeader {
    char magic[8];
    float baseSize;
    std::int32_t padding, atlasWidth, atlasHeight;
    std::uint64_t codepointHash;  // a file from before a character was added is baked again
    std::uint64_t ttfHash[2];
    std::uint32_t glyphCount[2];
};
struct BakedGlyph {
    std::uint32_t cp;
    Glyph glyph;
};

// Splits code points into bytes by shifting, lowest byte first. The order of the list counts too,
// so reordering it also makes existing baked files stale.
std::uint64_t CodepointHash() {
    std::vector<unsigned char> bytes;
    for (char32_t cp : BakedCodepoints())
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(cp >> shift));
    return Hash(bytes);
}

}  // namespace

// Fills everything in a Face except its glyphs. Index 0 is regular and 1 is bold, as Impl::face
// expects. On failure `error` names the file concerned.
bool Font::ReadFaces(Impl& impl, const std::string& regularPath, const std::string& boldPath, std::string& error) {
    const std::string paths[2] = {regularPath, boldPath};
    for (int i = 0; i < 2; ++i) {
        Face& f = impl.faces[i];
        std::ifstream in(paths[i], std::ios::binary);
        if (!in) {
            error = paths[i] + ": cannot open the font file";
            return false;
        }
        f.ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty file is turned down here, before stb_truetype gets to read from the buffer.
        const int offset = f.ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.ttf.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f.info, f.ttf.data(), offset)) {
            error = paths[i] + ": not a TrueType font";
            return false;
        }
        // Scales by the em square, not by ascent plus descent: a font with 2048 units per em gets
        // 40 / 2048. This is what makes a text size mean an em size.
        f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, kBaseSize);
        int asc, desc, gap;
        stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
        f.ascent = float(asc) * f.scale;
        // Fonts store the descent as a negative number below the baseline; it is negated so that
        // line and block heights can simply add it.
        f.descent = float(-desc) * f.scale;
        f.lineGap = float(gap) * f.scale;
    }
    return true;
}

std::unique_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!ReadFaces(*impl, regularPath, boldPath, error)) return nullptr;
    return Bake(std::move(impl), error);
}

// A baked file that cannot be used is not an error: `error` is set only when a font file cannot be
// read or the new bake fails. The reads must follow the order in WriteBaked: header, regular
// glyphs, bold glyphs, atlas.
std::unique_ptr<Font> Font::LoadBaked(const std::string& regularPath, const std::string& boldPath,
                                      const std::string& bakedPath, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!ReadFaces(*impl, regularPath, boldPath, error)) return nullptr;
    std::ifstream in(bakedPath, std::ios::binary);
    BakedHeader h{};
    // The header is checked before its sizes are used. The height limit caps the atlas at 1024 x
    // 8192 bytes, and the glyph count limit below bounds the read loop.
    bool ok = in && in.read(reinterpret_cast<char*>(&h), sizeof h) &&
              std::equal(std::begin(kBakedMagic), std::end(kBakedMagic), h.magic) && h.baseSize == kBaseSize &&
              h.padding == kPadding && h.atlasWidth == kAtlasWidth && h.atlasHeight > 0 && h.atlasHeight <= 8192 &&
              h.codepointHash == CodepointHash();
    for (int i = 0; ok && i < 2; ++i) {
        Face& f = impl->faces[i];
        // Glyph indices and metrics mean something only for the exact font they came from, hence
        // the hash of the whole file.
        ok = h.ttfHash[i] == Hash(f.ttf) && h.glyphCount[i] <= 4096;
        for (std::uint32_t g = 0; ok && g < h.glyphCount[i]; ++g) {
            BakedGlyph b{};
            ok = in.read(reinterpret_cast<char*>(&b), sizeof b) && b.glyph.index >= 0 &&
                 b.glyph.index < f.info.numGlyphs;  // the index reaches into the font's tables
            if (ok) f.glyphs[char32_t(b.cp)] = b.glyph;
        }
        ok = ok && f.glyphs.count(kFallback);
    }
    if (ok) {
        impl->atlasHeight = h.atlasHeight;
        impl->atlas.resize(std::size_t(kAtlasWidth) * std::size_t(h.atlasHeight));
        ok = bool(in.read(reinterpret_cast<char*>(impl->atlas.data()), std::streamsize(impl->atlas.size())));
    }
    if (ok) return std::unique_ptr<Font>(new Font(std::move(impl)));
    // Missing, damaged, or made from other font files or for other characters: bake now (slower,
    // the same font).
    for (Face& f : impl->faces) f.glyphs.clear();
    // The glyphs are cleared first because Bake only adds or overwrites entries; one left from a
    // half-read file would point into an atlas that no longer exists.
    return Bake(std::move(impl), error);
}

// Returns nothing on success, else a message. The map's order is unspecified, which does no harm
// as each record carries its own code point.
std::optional<std::string> Font::WriteBaked(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    BakedHeader h{};
    std::copy(std::begin(kBakedMagic), std::end(kBakedMagic), h.magic);
    h.baseSize = kBaseSize;
    h.padding = kPadding;
    h.atlasWidth = kAtlasWidth;
    h.atlasHeight = impl_->atlasHeight;
    h.codepointHash = CodepointHash();
    for (int i = 0; i < 2; ++i) {
        h.ttfHash[i] = Hash(impl_->faces[i].ttf);
        h.glyphCount[i] = std::uint32_t(impl_->faces[i].glyphs.size());
    }
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (const Face& f : impl_->faces)
        for (const auto& [cp, g] : f.glyphs) {
            const BakedGlyph b{std::uint32_t(cp), g};
            out.write(reinterpret_cast<const char*>(&b), sizeof b);
        }
    out.write(reinterpret_cast<const char*>(impl_->atlas.data()), std::streamsize(impl_->atlas.size()));
    // Closing before the check flushes the buffer, so a write that fails only at that point, as on
    // a full disk, is reported too.
    out.close();
    if (!out) return path + ": cannot write the baked font";
    return std::nullopt;
}

std::unique_ptr<Font> Font::Bake(std::unique_ptr<Impl> impl, std::string& error) {
    // Bake both faces into one atlas with simple shelf packing.
    struct Pending {
        int face;
        char32_t cp;
        unsigned char* sdf;
        int w, h;
    };
    // The atlas height is known only after the last glyph is placed, so the bitmaps wait here and
    // are copied in a second pass, which also frees them.
    std::vector<Pending> pending;
    // Packing starts at 1 and leaves an empty texel between neighbours, so sampling that blends
    // adjacent texels does not pick up another glyph's field.
    int x = 1, y = 1, shelf = 0;
    for (int i = 0; i < 2; ++i) {
        Face& f = impl->faces[i];
        for (char32_t cp : BakedCodepoints()) {
            const int index = stbtt_FindGlyphIndex(&f.info, int(cp));
            // Index 0 means the font lacks the character. Leaving it out lets Find fall back to
            // '?', which is itself kept even at index 0 so that the fallback has an entry.
            if (index == 0 && cp != kFallback) continue;
            Glyph g;
            g.index = index;
            int adv, lsb;
            stbtt_GetGlyphHMetrics(&f.info, index, &adv, &lsb);
            g.advance = float(adv) * f.scale;
            int w = 0, h = 0, xo = 0, yo = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, f.scale, index, kPadding, kOnEdge, kDistanceScale, &w,
                                                   &h, &xo, &yo);
            if (sdf && w > 0 && h > 0) {
                // A glyph 30 wide at x = 1021 would need 1052 texels, so it opens a new shelf
                // below the tallest glyph of the current one.
                if (x + w + 1 > kAtlasWidth) {
                    x = 1;
                    y += shelf + 1;
                    shelf = 0;
                }
                g.xoff = float(xo);
                g.yoff = float(yo);
                g.w = float(w);
                g.h = float(h);
                g.u0 = float(x);  // texel positions for now, normalised below
                g.v0 = float(y);
                pending.push_back({i, cp, sdf, w, h});
                x += w + 1;
                shelf = std::max(shelf, h);
            } else if (sdf) {
                stbtt_FreeSDF(sdf, nullptr);
            }
            f.glyphs[cp] = g;
        }
    }
    // One empty row closes the last shelf, then the height is rounded up to a multiple of 4: y =
    // 100 with a shelf of 50 gives 151, then 152.
    impl->atlasHeight = (y + shelf + 1 + 3) & ~3;
    impl->atlas.assign(std::size_t(kAtlasWidth) * impl->atlasHeight, 0);
    for (const Pending& p : pending) {
        Glyph& g = impl->faces[p.face].glyphs[p.cp];
        // Read the texel position before u0 and v0 are overwritten with fractions below. Whole
        // numbers this small survive the trip through float exactly.
        const int gx = int(g.u0), gy = int(g.v0);
        for (int row = 0; row < p.h; ++row) {
            std::copy_n(p.sdf + row * p.w, p.w, &impl->atlas[std::size_t(gy + row) * kAtlasWidth + gx]);
        }
        stbtt_FreeSDF(p.sdf, nullptr);
        g.u0 = float(gx) / kAtlasWidth;
        g.v0 = float(gy) / float(impl->atlasHeight);
        g.u1 = float(gx + p.w) / kAtlasWidth;
        g.v1 = float(gy + p.h) / float(impl->atlasHeight);
    }
    for (const Face& f : impl->faces) {
        if (!f.glyphs.count(kFallback)) {
            error = "the font has no '?' glyph to stand in for missing characters";
            return nullptr;
        }
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::LineHeight(float size, bool bold) const {
    const Face& f = impl_->face(bold);
    return (f.ascent + f.descent + f.lineGap) * size / kBaseSize;
}

float Font::Ascent(float size, bool bold) const { return impl_->face(bold).ascent * size / kBaseSize; }
float Font::Descent(float size, bool bold) const { return impl_->face(bold).descent * size / kBaseSize; }

Vec2 Font::Measure(std::string_view text, float size, bool bold, float wrapWidth, float lineSpacing) const {
    if (size <= 0 || text.empty()) return Vec2(0);
    const Face& f = impl_->face(bold);
    const float k = size / kBaseSize;
    const std::u32string cps = DecodeUtf8(text);
    // Wrapping is decided in base pixels, so the limit is divided by k: at size 20, k is 0.5 and a
    // limit of 100 becomes 200. The early return for size <= 0 keeps k above zero.
    const auto lines = impl_->Break(f, cps, wrapWidth > 0 ? wrapWidth / k : 0);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, impl_->Width(f, cps, l.first, l.second));
    // Line spacing applies only between baselines; the block itself adds one ascent and descent,
    // so a single line's height does not depend on lineSpacing. Layout must use the same formula
    // for its alignment to match.
    const float h = float(lines.size() - 1) * LineHeight(size, bold) * lineSpacing + (f.ascent + f.descent) * k;
    return {w * k, h};
}

// Appends to `out` without clearing it, so several texts can share one list. Nothing is clipped to
// `rect`.
void Font::Layout(std::string_view text, const DrawRect& rect, const TextStyle& style, bool snap,
                  std::vector<Quad>& out) const {
    if (style.size <= 0 || text.empty()) return;
    const Face& f = impl_->face(style.bold);
    const float k = style.size / kBaseSize;
    const std::u32string cps = DecodeUtf8(text);
    const auto lines = impl_->Break(f, cps, style.wrap && rect.width > 0 ? rect.width / k : 0);
    const float lineStep = LineHeight(style.size, style.bold) * style.lineSpacing;
    const float blockH = float(lines.size() - 1) * lineStep + (f.ascent + f.descent) * k;

    float top = rect.y;
    // A block taller than the rect spills over evenly: height 20 with a block of 30 starts 5 above
    // the rect.
    if (style.vAlign == TextVAlign::Middle) top = rect.y + (rect.height - blockH) * 0.5f;
    if (style.vAlign == TextVAlign::Bottom) top = rect.y + rect.height - blockH;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto [b, e] = lines[li];
        const float width = impl_->Width(f, cps, b, e) * k;
        float pen = rect.x;
        if (style.hAlign == TextHAlign::Center) pen = rect.x + (rect.width - width) * 0.5f;
        if (style.hAlign == TextHAlign::Right) pen = rect.x + rect.width - width;
        float baseline = top + f.ascent * k + float(li) * lineStep;
        // Only the line's start and baseline are rounded. Advances stay fractional, so rounding
        // errors do not build up along the line.
        if (snap) {
            pen = std::round(pen);
            baseline = std::round(baseline);
        }
        const Glyph* prev = nullptr;
        for (std::size_t i = b; i < e; ++i) {
            const Glyph& g = f.Find(cps[i]);
            if (prev) pen += f.Kern(*prev, g) * k;
            if (g.w > 0) {
                const float x0 = pen + g.xoff * k, y0 = baseline + g.yoff * k;
                out.push_back({x0, y0, x0 + g.w * k, y0 + g.h * k, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance * k;
            prev = &g;
        }
    }
}

int Font::atlasWidth() const { return kAtlasWidth; }
int Font::atlasHeight() const { return impl_->atlasHeight; }
const std::vector<std::uint8_t>& Font::atlas() const { return impl_->atlas; }
// The atlas value on the outline as a sampler returns it, in 0 to 1: 128 / 255, about 0.502.
float Font::EdgeThreshold() const { return float(kOnEdge) / 255.0f; }

float Font::OutlineThreshold(float outlinePx, float size) const {
    if (outlinePx <= 0 || size <= 0) return EdgeThreshold();
    const float baseDistance = outlinePx * kBaseSize / size;
    // Converts the outline to atlas texels, then moves the threshold outward. An outline of 2 at
    // size 20 is 4 texels, so 128 - 64 = 64, or about 0.251. The floor of 1 keeps the threshold
    // above the 0 of empty texels, which would otherwise fill the glyph's whole quad; wider
    // outlines stop growing there.
    return std::max(float(kOnEdge) - baseDistance * kDistanceScale, 1.0f) / 255.0f;
}

}  // namespace cw
