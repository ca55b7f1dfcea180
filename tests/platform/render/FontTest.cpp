/*
 * Checks the font code by its results: load errors, text measurements, glyph quads, outline
 * thresholds and the baked atlas file. One default font is loaded before the first test and shared
 * read-only by the suite, so a test that needs different faces loads its own. The layout tests
 * pass a text and a rect, collect the quads and check their count or bounds; spaces make no quad,
 * so the expected counts leave them out. The atlas test writes a file, loads it back and compares
 * the outcome with the shared font.
 */
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cw {
namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Loaded once for the whole suite rather than once per test; the tests only read it
        // through a const reference.
        font_ = Font::LoadDefault(error);
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        // Frees the font when the suite ends instead of leaving it to static destruction at
        // process exit.
        font_.reset();
    }
    // Dereferences without a check, so it may be called only between the suite's set-up and
    // tear-down.
    static const Font& font() { return *font_; }

    // Bounds of all glyph quads (which include the distance field's empty margin).
    static DrawRect InkBounds(const std::vector<Font::Quad>& quads) {
        // The start values are inverted so that the first quad replaces all four. With no quads
        // the width and height come out negative, so a caller must make sure there is at least
        // one.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Font::Quad& q : quads) {
            x0 = std::min(x0, q.x0);
            y0 = std::min(y0, q.y0);
            x1 = std::max(x1, q.x1);
            y1 = std::max(y1, q.y1);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

private:
    static std::unique_ptr<Font> font_;
};
std::unique_ptr<Font> FontTest::font_;

TEST_F(FontTest, MissingFileIsAClearError) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", Font::kDefaultBold, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

TEST_F(FontTest, NotAFontIsAClearError) {
    std::string error;
    // The path has to name a file that exists but holds no font; a missing file takes the other
    // error path, tested above.
    EXPECT_EQ(Font::Load("/etc/hostname", Font::kDefaultBold, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

TEST_F(FontTest, MeasureScalesWithSizeAndCountsLines) {
    const Vec2 small = font().Measure("Wave 12", 16);
    const Vec2 big = font().Measure("Wave 12", 32);
    EXPECT_GT(small.x, 30.0f);
    // Twice the size should give twice the width, with half a pixel allowed for rounding.
    EXPECT_NEAR(big.x, 2 * small.x, 0.5f);
    EXPECT_GT(font().Measure("Wave 12", 16, true).x, small.x) << "bold is wider";

    const Vec2 two = font().Measure("Wave\n12", 16);
    // The line break adds exactly one line height, and the width is that of the longest line,
    // "Wave", which is shorter than "Wave 12".
    EXPECT_NEAR(two.y - small.y, font().LineHeight(16), 0.01f);
    EXPECT_LT(two.x, small.x);
    EXPECT_EQ(font().Measure("", 16), Vec2(0));
}

TEST_F(FontTest, AlignmentPlacesTextInsideItsRect) {
    const DrawRect rect{100, 50, 300, 80};
    struct Case {
        TextHAlign h;
        TextVAlign v;
    };
    for (Case c : {Case{TextHAlign::Left, TextVAlign::Top}, Case{TextHAlign::Center, TextVAlign::Middle},
                   Case{TextHAlign::Right, TextVAlign::Bottom}}) {
        std::vector<Font::Quad> quads;
        Font::TextStyle style;
        style.size = 24;
        style.hAlign = c.h;
        style.vAlign = c.v;
        font().Layout("Score 1450", rect, style, true, quads);
        ASSERT_EQ(quads.size(), 9u);  // the space has no quad
        const DrawRect ink = InkBounds(quads);
        // Quads reach past the visible ink by the field's padding, 8 units at a base size of 40.
        // At size 24 that is 8 * 24 / 40 = 4.8, plus 1 pixel of slack, so 5.8.
        const float margin = 8 * 24.0f / 40 + 1;  // the field's padding at this size
        EXPECT_GE(ink.x, rect.x - margin);
        EXPECT_LE(ink.x + ink.width, rect.x + rect.width + margin);
        EXPECT_GE(ink.y, rect.y - margin);
        EXPECT_LE(ink.y + ink.height, rect.y + rect.height + margin);
        const float mid = ink.x + ink.width / 2;
        const float centre = rect.x + rect.width / 2;
        // The rect's centre is at 100 + 300 / 2 = 250. The text is much narrower than the rect, so
        // the middle of its ink shows which side it was aligned to.
        switch (c.h) {
            case TextHAlign::Left: EXPECT_LT(mid, centre); break;
            case TextHAlign::Center: EXPECT_NEAR(mid, centre, 3); break;
            case TextHAlign::Right: EXPECT_GT(mid, centre); break;
        }
    }
}

TEST_F(FontTest, WrapBreaksAtSpacesToFitTheWidth) {
    const std::string text = "the horde grows with every wave";
    const Vec2 one = font().Measure(text, 16);
    // Half the one-line width forces at least one break, so the height must grow by a line or
    // more.
    const Vec2 wrapped = font().Measure(text, 16, false, one.x / 2);
    EXPECT_LE(wrapped.x, one.x / 2);
    EXPECT_GE(wrapped.y, one.y + font().LineHeight(16) - 0.01f);
    // A single word longer than the width stays whole on its line.
    EXPECT_NEAR(font().Measure("unbreakable", 16, false, 10).x, font().Measure("unbreakable", 16).x, 0.01f);
}

TEST_F(FontTest, BadUtf8AndMissingGlyphsStillLayOut) {
    std::vector<Font::Quad> quads;
    Font::TextStyle style;
    // 0xc3 opens a two-byte sequence, but the string ends there, so the decoder must stop at the
    // end and still yield a glyph.
    font().Layout("a\xff\xc3", {0, 0, 100, 20}, style, false, quads);  // stray and truncated bytes
    EXPECT_EQ(quads.size(), 3u) << "each bad byte shows as '?'";
    quads.clear();
    font().Layout("\xe4\xb8\xad", {0, 0, 100, 20}, style, false, quads);  // a CJK character the font lacks
    EXPECT_EQ(quads.size(), 1u);
    quads.clear();
    // Four letters and signs, the arrow and the accented letter make six; the two spaces add
    // nothing.
    font().Layout("km/h \xe2\x86\x92 \xc3\xa9", {0, 0, 100, 20}, style, false, quads);  // arrow, e-acute
    EXPECT_EQ(quads.size(), 6u);
}

// The symbols the prompts write (arrow keys, a PlayStation pad's face buttons, a Nintendo pad's
// minus) are in the atlas in both faces, not shown as '?'.
TEST_F(FontTest, ThePromptsSymbolsAreBaked) {
    for (bool bold : {false, true}) {
        Font::TextStyle style;
        style.bold = bold;
        std::vector<Font::Quad> fallback;
        font().Layout("?", {0, 0, 100, 20}, style, false, fallback);
        ASSERT_EQ(fallback.size(), 1u);
        for (const char* symbol : {"\u2022", "\u2191", "\u2193", "\u2190", "\u2192", "\u2715", "\u25CB", "\u25A1",
                                   "\u25B3", "\u2212"}) {
            std::vector<Font::Quad> quads;
            font().Layout(symbol, {0, 0, 100, 20}, style, false, quads);
            ASSERT_EQ(quads.size(), 1u) << symbol;
            // A symbol without its own glyph would be drawn with the quad of '?', and so with the
            // same u0.
            EXPECT_NE(quads[0].u0, fallback[0].u0) << symbol << (bold ? " bold" : "");
        }
    }
}

TEST_F(FontTest, OutlineThresholdGrowsWithWidth) {
    const float edge = font().EdgeThreshold();
    EXPECT_NEAR(edge, 0.5f, 0.01f);
    EXPECT_LT(font().OutlineThreshold(2, 20), edge);
    // A lower threshold reaches further out from the glyph's edge, so a wider outline needs a
    // smaller value. Width 0 must give the edge itself, exactly.
    EXPECT_LT(font().OutlineThreshold(4, 20), font().OutlineThreshold(2, 20));
    EXPECT_GT(font().OutlineThreshold(100, 20), 0.0f) << "clamped inside the field";
    EXPECT_EQ(font().OutlineThreshold(0, 20), edge);
}

// The atlas baked at build time reads back as the very font that Load bakes; a damaged or stale
// file is baked again rather than trusted.
TEST_F(FontTest, BakedAtlasReadsBackAsTheSameFontAndBadFilesAreBakedAgain) {
    test::TempContent dir;
    const std::string path = dir.path() + "/ui.sdf";
    ASSERT_EQ(font().WriteBaked(path), std::nullopt);
    const Font::TextStyle style{18, true, TextHAlign::Center, TextVAlign::Middle, true, 1.2f};
    auto quadsOf = [&](const Font& f) {
        std::vector<Font::Quad> q;
        f.Layout("Wave 23: AVAST \xe2\x86\x92 caf\xc3\xa9 100%", {0, 0, 120, 80}, style, true, q);
        return q;
    };
    const std::vector<Font::Quad> want = quadsOf(font());

    // Loads from whatever now lies at path, always asking for the default faces, and expects a
    // font equal to the shared one. Each call below first changes the file.
    auto same = [&](const std::string& label) {
        std::string error;
        auto f = Font::LoadBaked(Font::kDefaultRegular, Font::kDefaultBold, path, error);
        ASSERT_NE(f, nullptr) << label << ": " << error;
        EXPECT_EQ(f->atlas(), font().atlas()) << label;
        EXPECT_EQ(f->atlasHeight(), font().atlasHeight()) << label;
        const std::vector<Font::Quad> got = quadsOf(*f);
        ASSERT_EQ(got.size(), want.size()) << label;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Font::Quad &a = got[i], &b = want[i];
            // Compared without tolerance: a font read back must give the same floats, not merely
            // close ones.
            EXPECT_TRUE(a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.u0 == b.u0 &&
                        a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1)
                << label << " quad " << i;
        }
        EXPECT_FLOAT_EQ(f->Measure("Hello", 20, true).x, font().Measure("Hello", 20, true).x) << label;
    };
    same("baked");
    dir.Write("ui.sdf", "CWSDF002 truncated");
    same("damaged");
    std::string error;
    // The faces change places, so the file written next is well formed but belongs to other
    // sources. Accepting it would give regular text bold glyphs.
    auto swapped = Font::Load(Font::kDefaultBold, Font::kDefaultRegular, error);
    ASSERT_NE(swapped, nullptr) << error;
    ASSERT_EQ(swapped->WriteBaked(path), std::nullopt);
    same("made from other font files");
    // A baked file does not stand in for a font file that cannot be read; the load fails and names
    // the font.
    EXPECT_EQ(Font::LoadBaked("/nonexistent/font.ttf", Font::kDefaultBold, path, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace cw
