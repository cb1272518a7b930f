#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;

// The run report's "texts" section, so that a check from outside can read what is written where
// and in which colour (legibility checks against a screenshot of the same frame): every Text the
// last layout pass drew, with something to show, canvases back to front and each canvas's labels
// in drawing order. Each entry:
//   path      the label's object path from its root
//   text      the characters that show (rich-text tags left out)
//   colors    the colour of each run of the text, [r, g, b, a] from 0 to 1, first run first
//   fontSize  the glyphs' size in pixels
//   rect      x, y, width, height: the pixel bounds of its rectangle, origin at the bottom left
//             (the input script's coordinates)
class TextReport {
public:
    static nlohmann::ordered_json Collect(World& world);
};

}  // namespace engine
