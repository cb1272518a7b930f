#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

// A stretch of a label's text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    Color color;

    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags: <b>...</b> and <color=#RRGGBB>...</color> (also
// #RRGGBBAA, and the value in double quotes); they nest. A tag colour's alpha is multiplied by the
// base colour's alpha so that fading a label fades its coloured words too. Anything else that
// looks like a tag (an unknown name, a bad colour, a closing tag with nothing open) is kept as
// text; a tag left open runs to the end. Empty runs are dropped; neighbours of one style merge.
std::vector<TextRun> ParseRichText(const std::string& text, const Color& baseColor);

}  // namespace engine
