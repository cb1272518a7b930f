// Text through FreeType: glyph atlas and label layout (no GPU needed).
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/FontAtlas.h"
#include "support/CasePrinting.h"

namespace engine {
namespace {

// Checks how text becomes atlas entries and placed glyph rectangles, with a real font and no
// graphics device. Label builds a label with one black, non-bold run and a rectangle centred on
// the origin, so its edges lie at plus and minus half the width and height. TextLayout::Layout
// takes that label and fetches glyphs through the FontAtlas, and BoundsOf folds the placed
// rectangles into one box to compare with those edges. The fixture gives each test its own atlas,
// so glyph counts start afresh; y grows upwards.
UiLabel Label(const std::string& text, float width, float height, Alignment alignment, float size = 20) {
    UiLabel label;
    label.runs = {{text, false, Color::Black()}};
    label.fontSize = size;
    label.alignment = alignment;
    label.rect = {-width / 2, -height / 2, width, height};
    return label;
}

// The edges start inverted, so the first glyph replaces all four. With no glyphs the box stays at
// left 1e9 and right -1e9, which fails the comparisons in the alignment test instead of passing by
// chance.
struct Box {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
Box BoundsOf(const std::vector<PlacedGlyph>& glyphs) {
    Box b;
    for (const auto& g : glyphs) {
        b.left = std::min(b.left, g.rect.x), b.right = std::max(b.right, g.rect.x + g.rect.width);
        b.bottom = std::min(b.bottom, g.rect.y), b.top = std::max(b.top, g.rect.y + g.rect.height);
    }
    return b;
}

class TextLayoutTest : public ::testing::Test {
protected:
    FontAtlas m_atlas;
};

TEST_F(TextLayoutTest, GlyphsAreRasterisedOncePerSizeAndStyle) {
    // The reference is read again after the bold glyph has been added, so Get must return
    // references that survive later insertions.
    const FontAtlas::Glyph& a = m_atlas.Get(U'A', 20, false);
    EXPECT_TRUE(a.inAtlas);
    EXPECT_GT(a.width, 5);
    EXPECT_GT(a.advance, 5.0f);
    size_t count = m_atlas.GlyphCount();
    m_atlas.Get(U'A', 20, false);
    EXPECT_EQ(m_atlas.GlyphCount(), count);
    EXPECT_GT(m_atlas.Get(U'A', 20, true).advance, a.advance);  // bold is wider
    EXPECT_GT(m_atlas.Get(U'A', 40, false).height, a.height);
    // The repeated request added nothing; the bold glyph at 20 and the regular one at 40 are the
    // two new entries.
    EXPECT_EQ(m_atlas.GlyphCount(), count + 2);
}

TEST_F(TextLayoutTest, SpacesTakeRoomButNoQuads) {
    auto glyphs = TextLayout::Layout(Label("a b", 500, 50, Alignment::MiddleLeft), m_atlas);
    EXPECT_EQ(glyphs.size(), 2u);
    // The second glyph is the b: its distance from the a must exceed the advance of a alone,
    // because the space's advance lies between them.
    EXPECT_GT(glyphs[1].rect.x - glyphs[0].rect.x, m_atlas.Get(U'a', 20, false).advance);
}

struct AlignCase {
    const char* name;
    Alignment alignment;
    int column;  // -1 left, 0 centre, 1 right
    int row;     // -1 bottom, 0 middle, 1 top
};
using testsupport::PrintTo;  // rows print their name in listings

class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, TheBlockSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    // The rectangle runs from -150 to 150 across and from -100 to 100 upwards, which gives the
    // edges expected below.
    Box b = BoundsOf(TextLayout::Layout(Label("Hello", 300, 200, c.alignment), m_atlas));
    float slack = 8;  // side bearings and descender room
    if (c.column < 0) {
        EXPECT_NEAR(b.left, -150, slack);
    }
    if (c.column == 0) {
        EXPECT_NEAR((b.left + b.right) / 2, 0, slack);
    }
    if (c.column > 0) {
        EXPECT_NEAR(b.right, 150, slack);
    }
    if (c.row > 0) {
        EXPECT_NEAR(b.top, 100, slack);
    }
    if (c.row == 0) {
        EXPECT_NEAR((b.top + b.bottom) / 2, 0, slack);
    }
    if (c.row < 0) {
        EXPECT_NEAR(b.bottom, -100, slack);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignmentTest,
                         ::testing::Values(AlignCase{"UpperLeft", Alignment::UpperLeft, -1, 1},
                                           AlignCase{"UpperCenter", Alignment::UpperCenter, 0, 1},
                                           AlignCase{"MiddleCenter", Alignment::MiddleCenter, 0, 0},
                                           AlignCase{"MiddleRight", Alignment::MiddleRight, 1, 0},
                                           AlignCase{"LowerLeft", Alignment::LowerLeft, -1, -1},
                                           AlignCase{"LowerRight", Alignment::LowerRight, 1, -1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TextLayoutTest, WrapsAtWordsAndBreaksLinesAtNewlines) {
    // Widths are measured with the same atlas, so the wrap point follows the font's own metrics
    // and no fixed number has to match them.
    float wordWidth = TextLayout::MeasureLine("word", 20, false, m_atlas);
    float space = m_atlas.Get(U' ', 20, false).advance;
    // Two words fit on a line, the third goes below.
    auto glyphs = TextLayout::Layout(Label("word word word", wordWidth * 2 + space + 2, 300, Alignment::UpperLeft), m_atlas);
    // Three words of four letters make 12 glyphs, as spaces add none. Glyphs 4 and 8 are therefore
    // the first letters of the second and third word.
    ASSERT_EQ(glyphs.size(), 12u);
    EXPECT_FLOAT_EQ(glyphs[4].rect.y, glyphs[0].rect.y);
    EXPECT_LT(glyphs[8].rect.y, glyphs[0].rect.y - 15);
    EXPECT_NEAR(glyphs[8].rect.x, glyphs[0].rect.x, 0.5f);
    // At a width of 500 nothing needs to wrap, so the newline alone causes the break. It yields no
    // glyph itself, which makes index 2 the c.
    auto broken = TextLayout::Layout(Label("ab\ncd", 500, 300, Alignment::UpperLeft), m_atlas);
    ASSERT_EQ(broken.size(), 4u);
    EXPECT_LT(broken[2].rect.y, broken[0].rect.y - 15);
}

TEST_F(TextLayoutTest, RunsKeepTheirColoursAndBoldGlyphs) {
    UiLabel label = Label("", 500, 50, Alignment::MiddleLeft);
    label.runs = {{"a", false, Color::Black()}, {"a", true, Color::Red()}};
    auto glyphs = TextLayout::Layout(label, m_atlas);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].color, Color::Red());
    EXPECT_GT(glyphs[1].rect.width, glyphs[0].rect.width - 0.5f);
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
    // The literal is in two parts because a hex escape takes in all hex digits that follow, and b
    // is one.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    // A three-byte sequence cut short gives one replacement character for each of its two bytes,
    // not one for the whole.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
}

TEST_F(TextLayoutTest, AFullAtlasSaysSoAndStartsAfreshOnReset) {
    FontAtlas small(64);
    // Stops at the first letter that no longer fits; if all 26 fitted, the next check would fail.
    for (char32_t c = U'A'; c <= U'Z' && !small.Overflowed(); ++c) small.Get(c, 40, false);
    EXPECT_TRUE(small.Overflowed());
    small.Reset();
    EXPECT_FALSE(small.Overflowed());
    EXPECT_EQ(small.GlyphCount(), 0u);
    EXPECT_TRUE(small.Get(U'A', 40, false).inAtlas);
    // After a reset the dirty range spans all 64 rows although one glyph was added, so rows that
    // held old glyphs are covered too.
    EXPECT_EQ(small.DirtyFirstRow(), 0);
    EXPECT_EQ(small.DirtyLastRow(), 64);
}

TEST(FontAtlasTest, AMissingFontFileIsNamed) {
    try {
        FontAtlas atlas(256, "/nonexistent/Font.ttf");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Font.ttf"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
