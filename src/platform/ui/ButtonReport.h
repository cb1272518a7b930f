#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;

// The run report's "buttons" section, so that an input script can find a control by name and
// press it: every enabled Button on an active object under a root canvas the UiSystem lays out,
// canvases back to front and each canvas's buttons in tree order (later ones are drawn in front).
// Each entry:
//   path          the button's object path from its root ("GameScreen/TopBar/SettingsButton")
//   label         the text of the first Text at or below the button, "" when it has none
//   interactable  the button's flag
//   rect          x, y, width, height: the pixel bounds of its rectangle, origin at the bottom
//                 left, the coordinates of the input script's pointer events
// A button whose object has no RectNode is not on the screen and is left out.
class ButtonReport {
public:
    static nlohmann::ordered_json Collect(World& world);
};

}  // namespace engine
