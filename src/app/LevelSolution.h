#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/math/Vector3.h"

// The recorded solution of an authored level, stored beside its scene
// (assets/Scenes/J01.solution.json):
//   {"scene": "J01",
//    "events": [ <input script events; frames count from the first frame the level is playable> ],
//    "wastePath": [[x, z], ...],
//    "intendedStraightTrails": ["Dynamite"],
//    "pending": ["careful"]}
// "events" is the pour (drags along floor points) and the firing (a tap on the detonator);
// "wastePath" is where the level verifier pours the whole allowance when it checks that a level
// without a trail is lost: floor points clear of the detonator, the hazards and any tutorial
// checkpoint, walked back and forth. Optional: "intendedStraightTrails" names the targets (hazards
// or enemies, by their path below the level's root) to which a straight trail from the detonator
// is the level's intended answer (a breather), so that the verifier's probe takes those straight
// wins for the idea, not for a fault; "pending" names the paces (careful, typical, quick) at which the
// solution is known not to win yet, while the level is being mended: the verifier reports them
// and does not fail on them.
struct LevelSolution {
    std::string scene;
    InputScript events;
    std::vector<engine::Vector3> wastePath;
    std::vector<std::string> intendedStraightTrails;
    std::vector<std::string> pending;

    bool Pending(const std::string& pace) const;

    // The file of a scene's solution under an asset folder.
    static std::string FileFor(const std::string& assetRoot, const std::string& scene);
    // The solution of `scene`, or nothing when the scene has none. Throws std::runtime_error naming
    // the file and the field when the file is wrong (another scene's solution included).
    static std::optional<LevelSolution> Load(const std::string& assetRoot, const std::string& scene);
};
