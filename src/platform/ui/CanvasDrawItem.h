#pragma once

#include <array>

#include "platform/app/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutRect.h"

namespace engine {

class Canvas;
class Graphic;
class RectNode;

// One element of a canvas's draw list (Canvas::DrawList), in draw order: the first is drawn
// first, furthest back. Pointers stay valid until the end of the frame the list was built in.
// What to draw is read from the graphic: Graphic::GetKind() tells Image from Text; colour,
// sprite, fill (Image::VisibleShape gives the filled polygon), text runs, font size and alignment
// are on the Image / Text.
struct CanvasDrawItem {
    const Graphic* graphic = nullptr;
    const RectNode* node = nullptr;
    const Canvas* canvas = nullptr;     // the root canvas the item belongs to
    LayoutRect rect;                    // the node's local rectangle (canvas units, origin at its pivot)
    Matrix4x4 localToScreen;            // local units to screen pixels (x, y; z unused)
    std::array<Vector2, 4> corners;     // rect in pixels: lower left, upper left, upper right, lower right
    ScreenRect bounds;                  // axis-aligned pixel bounds of the corners
    float pixelScale = 1;               // pixels per local unit upward (font size x this = pixels)
    int order = 0;                      // index in the draw list
};

}  // namespace engine
