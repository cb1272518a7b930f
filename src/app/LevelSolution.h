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
//    "wastePath": [[x, z], ...]}
// "events" is the pour (drags along floor points) and the firing (a tap on the detonator);
// "wastePath" is where the level verifier pours the whole allowance when it checks that a level
// without a trail is lost: floor points clear of the detonator, the hazards and any tutorial
// checkpoint, walked back and forth.
struct LevelSolution {
    std::string scene;
    InputScript events;
    std::vector<engine::Vector3> wastePath;

    // The file of a scene's solution under an asset folder.
    static std::string FileFor(const std::string& assetRoot, const std::string& scene);
    // The solution of `scene`, or nothing when the scene has none. Throws std::runtime_error naming
    // the file and the field when the file is wrong (another scene's solution included).
    static std::optional<LevelSolution> Load(const std::string& assetRoot, const std::string& scene);
};
