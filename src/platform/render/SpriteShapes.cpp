/*
 * Resolves a sprite name in three steps: the built-in table, then the picture finder, then a plain
 * rectangle with a warning. Finder answers and warned names are remembered per SpriteShapes
 * object, so a fresh object starts without them.
 */
#include "platform/render/SpriteShapes.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/Log.h"

namespace engine {

UiShape SpriteShapes::Resolve(const std::string& sprite, std::string* picture) {
    // Keys must be lower case, because the name is lowered before the lookup.
    static const std::map<std::string, UiShape> shapes{
        {"", UiShape::Rectangle},
        {"square", UiShape::Rectangle},
        {"white", UiShape::Rectangle},
        {"rectangle", UiShape::Rectangle},
        {"roundedrectangle", UiShape::RoundedRectangle},
        {"rounded", UiShape::RoundedRectangle},
        {"uisprite", UiShape::RoundedRectangle},
        {"background", UiShape::RoundedRectangle},
        {"button", UiShape::RoundedRectangle},
        {"panel", UiShape::RoundedRectangle},
        {"inputfieldbackground", UiShape::RoundedRectangle},
        {"circle", UiShape::Circle},
        {"knob", UiShape::Circle},
        {"dot", UiShape::Circle},
        {"disc", UiShape::Circle},
        {"radial", UiShape::Circle},
        {"triangle", UiShape::Triangle},
        {"arrow", UiShape::Triangle},
    };
    std::string key = sprite;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = shapes.find(key);
    if (it != shapes.end()) return it->second;
    // Pictures use the name as given, not the lowered key, so its case reaches the finder.
    auto known = m_pictures.find(sprite);
    // An empty answer is stored too, so a name without a file is not searched for again.
    if (known == m_pictures.end()) known = m_pictures.emplace(sprite, m_finder ? m_finder(sprite) : "").first;
    if (!known->second.empty()) {
        if (picture) *picture = known->second;
        return UiShape::Picture;
    }
    if (m_warned.insert(sprite).second)
        Log::Warning("sprite '" + sprite + "' is neither a built-in shape nor a picture file; it is drawn as a rectangle");
    return UiShape::Rectangle;
}

}  // namespace engine
