#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"

// Plays an input script's strokes at a steady drag speed, the way a person traces the same path
// more slowly or more quickly than it was recorded. How much powder a trail costs and whether it
// holds together depend on how far the pointer moves each frame, so a level has to be tried at
// the paces people pour at, not only at its recording's.
//
// A stroke is a press, the moves while held, and the release. Its floor path (the moves that
// change the point) is walked again at `unitsPerFrame` world units a frame, one point a frame and
// straight on through the path's corners, with a shorter last step onto the end of each stretch
// of movement. Frames in which the pointer rested at a point stay rests at that point, as long as
// they were; so a press and release in place (a tap on the detonator) keeps its timing. Every
// later event moves by the frames the stroke gained or lost, so the pauses between strokes, and
// between the last stroke and the firing, stay as they were.
class StrokeRetimer {
public:
    // A named drag speed, world units a frame at 60 frames a second.
    struct Pace {
        std::string name;
        float unitsPerFrame = 0;

        // "careful 0.1", "quick 1.0"; a pace named by its number, "0.6 u/f".
        std::string Label() const;
    };
    // The paces a level's solution must win at: careful, typical, quick.
    static const std::vector<Pace>& SolutionPaces();
    // The paces a level's known bypasses must lose at: quick, and a flick.
    static const std::vector<Pace>& BypassPaces();
    // A pace of either list by its name; throws std::invalid_argument for an unknown name.
    static const Pace& PaceNamed(const std::string& name);

    // `script` with every stroke re-timed to `unitsPerFrame`. Throws std::invalid_argument when
    // the pace is not a positive number, or when a stroke's points are screen pixels, whose
    // floor distance is unknown.
    static InputScript AtPace(const InputScript& script, float unitsPerFrame);
};
