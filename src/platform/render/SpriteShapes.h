#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/render/RenderFrame.h"

namespace engine {

// What an image's sprite name draws:
//   - a built-in shape (names compare without case):
//       "" , "Square", "White", "Rectangle"                        rectangle (plain colour)
//       "RoundedRectangle", "Rounded", "UISprite", "Background",
//       "Button", "Panel", "InputFieldBackground"                  rounded rectangle
//       "Circle", "Knob", "Dot", "Disc", "Radial"                  circle (ellipse in the rectangle)
//       "Triangle", "Arrow"                                        triangle pointing up
//   - else a picture: the PNG file the picture finder answers for the name (the renderer's finder
//     takes the name as a resource path, "Sprites/Cosmetics/Crown" for
//     assets/Sprites/Cosmetics/Crown.png), stretched over the rectangle and tinted by the colour.
// Another name draws a rectangle and logs a warning naming the sprite, once per name. A picture's
// file is looked up once per name.
class SpriteShapes {
public:
    // The file of a picture sprite, or "" when the name names none.
    using PictureFinder = std::function<std::string(const std::string& sprite)>;

    explicit SpriteShapes(PictureFinder finder = {}) : m_finder(std::move(finder)) {}

    // The shape, and for UiShape::Picture the file in `picture`.
    UiShape Resolve(const std::string& sprite, std::string* picture = nullptr);

private:
    PictureFinder m_finder;
    std::map<std::string, std::string> m_pictures;  // sprite name -> file, "" for none
    std::set<std::string> m_warned;
};

}  // namespace engine
