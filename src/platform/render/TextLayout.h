#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

class FontAtlas;

// One glyph's quad in the label's pixel space (that of UiLabel::rect, y up) with its atlas
// coordinates; (u0, v0) belongs to the quad's upper left corner.
struct PlacedGlyph {
    LayoutRect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
};

// Places a label's glyphs in its rectangle: styled runs, word wrap at the rectangle's width
// (a word longer than a line is broken where it overflows), "\n" line breaks, alignment in both
// directions; text taller than the rectangle overflows it as the alignment says. Pen positions
// are snapped to whole pixels.
class TextLayout {
public:
    static std::vector<PlacedGlyph> Layout(const UiLabel& label, FontAtlas& atlas);

    // Width in pixels of one line of text in one style (no wrapping).
    static float MeasureLine(const std::string& utf8, int pixelSize, bool bold, FontAtlas& atlas);
    // Invalid UTF-8 bytes read as U+FFFD.
    static std::u32string DecodeUtf8(const std::string& utf8);
};

}  // namespace engine
