#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle of the canvas UI: (x, y) is its lower-left corner, y grows upward.
// The units are those of the space it is given in (a node's local canvas units, or pixels).
struct LayoutRect {
    float x = 0, y = 0, width = 0, height = 0;

    static LayoutRect FromMinSize(Vector2 min, Vector2 size) { return {min.x, min.y, size.x, size.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const LayoutRect&) const = default;
};

}  // namespace engine
