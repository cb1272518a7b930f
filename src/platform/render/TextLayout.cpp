/*
 * Turns a label's styled runs into positioned glyph rectangles with atlas coordinates. Layout
 * flattens the runs into one character list with advances, breaks it into index ranges, then walks
 * each line with a pen along a baseline. The y axis points up, so later lines have smaller y.
 * Glyph sizes and advances come from the FontAtlas at one clamped pixel size for the whole label.
 */
#include "platform/render/TextLayout.h"

#include <cmath>

#include "platform/render/FontAtlas.h"

namespace engine {

namespace {

struct StyledChar {
    char32_t c;
    Color color;
    bool bold;
    float advance;
};

struct Line {
    size_t begin, end;  // range in the styled characters
    float width;        // without trailing spaces
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

std::vector<StyledChar> Styled(const UiLabel& label, int size, FontAtlas& atlas) {
    std::vector<StyledChar> out;
    for (const TextRun& run : label.runs)
        for (char32_t c : TextLayout::DecodeUtf8(run.text)) {
            // A newline only ends a line, so it has no advance and its glyph is not requested.
            float advance = c == U'\n' ? 0 : atlas.Get(c, size, run.bold).advance;
            out.push_back({c, run.color, run.bold, advance});
        }
    return out;
}

// Trailing spaces are left out so that they don't shift centred or right-aligned lines.
float WidthOf(const std::vector<StyledChar>& chars, size_t begin, size_t end) {
    while (end > begin && IsSpace(chars[end - 1].c)) --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += chars[i].advance;
    return w;
}

// Greedy word wrap: a line ends before the word that would overflow it.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, float maxWidth) {
    std::vector<Line> lines;
    // lastBreak is the index just after the latest space on the current line; SIZE_MAX means there
    // is none.
    size_t begin = 0, lastBreak = SIZE_MAX;
    float pen = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].c == U'\n') {
            lines.push_back({begin, i, WidthOf(chars, begin, i)});
            begin = i + 1, pen = 0, lastBreak = SIZE_MAX;
            continue;
        }
        if (IsSpace(chars[i].c)) lastBreak = i + 1;
        pen += chars[i].advance;
        // A space may hang past the limit, and the first character of a line stays even if it is
        // too wide, so no wrap leaves an empty line.
        if (pen <= maxWidth || IsSpace(chars[i].c) || i == begin) continue;
        // With advances of 10 and a limit of 50, "abc defg" overflows at 'e' (60): the cut falls
        // before 'd', and the pen restarts at 20 for "de". A word without an earlier space is cut
        // at the overflowing character.
        size_t cut = (lastBreak != SIZE_MAX && lastBreak > begin) ? lastBreak : i;
        lines.push_back({begin, cut, WidthOf(chars, begin, cut)});
        begin = cut, lastBreak = SIZE_MAX;
        pen = 0;
        for (size_t k = begin; k <= i; ++k) pen += chars[k].advance;
    }
    // Added even when the range is empty, so there is at least one line and lines.size() - 1 in
    // Layout cannot wrap around.
    lines.push_back({begin, chars.size(), WidthOf(chars, begin, chars.size())});
    return lines;
}

int Column(Alignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Alignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

std::u32string TextLayout::DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2, the lead gives 2,
        // and the two following bytes make it 0x82 and then 0x20AC.
        char32_t cp = ok ? static_cast<char32_t>(extra == 0 ? c : (c & (0x3F >> extra))) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a malformed sequence only one byte is skipped, so decoding picks up again at the
        // next valid lead byte.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Sums every advance without wrapping; trailing spaces count here, unlike in WidthOf.
float TextLayout::MeasureLine(const std::string& utf8, int pixelSize, bool bold, FontAtlas& atlas) {
    float w = 0;
    for (char32_t c : DecodeUtf8(utf8)) w += atlas.Get(c, pixelSize, bold).advance;
    return w;
}

std::vector<PlacedGlyph> TextLayout::Layout(const UiLabel& text, FontAtlas& atlas) {
    int size = FontAtlas::ClampPixelSize(static_cast<int>(std::lround(text.fontSize)));
    std::vector<StyledChar> chars = Styled(text, size, atlas);
    std::vector<Line> lines = BreakLines(chars, text.rect.width);
    FontAtlas::Metrics m = atlas.MetricsFor(size, false);

    float block = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascender + m.descender;
    float top = text.rect.y + text.rect.height;
    // For a rectangle from 0 to 100 and a block 40 high, top is 70, leaving 30 above and below.
    if (Row(text.alignment) == 1) top = text.rect.y + (text.rect.height + block) * 0.5f;
    if (Row(text.alignment) == 2) top = text.rect.y + block;

    std::vector<PlacedGlyph> out;
    // Baseline, line step and pen start are rounded so that lines begin on whole layout units.
    float baseline = std::round(top - m.ascender);
    for (const Line& line : lines) {
        float pen = text.rect.x;
        if (Column(text.alignment) == 1) pen += (text.rect.width - line.width) * 0.5f;
        if (Column(text.alignment) == 2) pen += text.rect.width - line.width;
        pen = std::round(pen);
        for (size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& g = atlas.Get(chars[i].c, size, chars[i].bold);
            // A glyph with no area or no place in the atlas yields no rectangle, but the pen still
            // advances past it.
            if (g.width > 0 && g.height > 0 && g.inAtlas) {
                PlacedGlyph p;
                p.rect = {pen + static_cast<float>(g.left), baseline + static_cast<float>(g.top - g.height),
                          static_cast<float>(g.width), static_cast<float>(g.height)};
                p.u0 = g.u0, p.v0 = g.v0, p.u1 = g.u1, p.v1 = g.v1;
                p.color = chars[i].color;
                out.push_back(p);
            }
            pen += chars[i].advance;
        }
        baseline -= std::round(m.lineHeight);
    }
    return out;
}

}  // namespace engine
