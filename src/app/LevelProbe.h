#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/StrokeRetimer.h"
#include "platform/math/Vector3.h"

namespace engine {
class World;
}

// What a straight trail can do in a level: for every hazard (explosive, cannon, fence, fan) and
// every enemy of the level, a trail poured straight from beside the detonator to it, then a press
// of the detonator. An author sees at once which of them a plain trail wins, where the level's
// idea should have been needed.
class LevelProbe {
public:
    // Frames from the trail's release to the press: the grains have landed by then.
    static constexpr int FIRE_AFTER_FRAMES = 30;
    // How far from the detonator's foot the trail starts: inside its grain catcher. Of the points
    // at that distance, the trail starts at the one nearest the target's side that the camera
    // sees clear of the detonator, since a press on its box is the plunger's and pours nothing.
    static constexpr float START_DISTANCE = 0.9f;

    struct Target {
        std::string name;      // the object's path below the level's root, "FenceUp/Fence"
        std::string kind;      // "barrel", "armoured barrel", "dynamite", "cannon", "fence", "fan", "enemy"
        engine::Vector3 position;  // on the floor (y 0)
    };

    // The paces of the straight trails: typical, quick, a flick.
    static const std::vector<StrokeRetimer::Pace>& Paces();
    // The targets of the level whose scene root is `scene`, in scene order.
    static std::vector<Target> Targets(engine::World& world, const std::string& scene);
    // A straight drag from beside the detonator nearest `target` to the target, at `unitsPerFrame`,
    // starting on `frame`, then a press and release of that detonator. Throws std::runtime_error
    // when the level has no detonator or no camera, or the camera sees no floor beside it.
    static InputScript StraightTrail(engine::World& world, const Target& target, float unitsPerFrame, int frame);
};
