#pragma once

#include <set>
#include <string>

#include "platform/render/RenderFrame.h"

namespace engine {

// Maps an image's sprite name to one of the built-in shapes (names compare without case):
//   "" , "Square", "White", "Rectangle"                        rectangle (plain colour)
//   "RoundedRectangle", "Rounded", "UISprite", "Background",
//   "Button", "Panel", "InputFieldBackground"                  rounded rectangle
//   "Circle", "Knob", "Dot", "Disc", "Radial"                  circle (ellipse in the rectangle)
//   "Triangle", "Arrow"                                        triangle pointing up
// Another name draws a rectangle and logs a warning naming the sprite, once per name.
class SpriteShapes {
public:
    UiShape Resolve(const std::string& sprite);

private:
    std::set<std::string> m_warned;
};

}  // namespace engine
