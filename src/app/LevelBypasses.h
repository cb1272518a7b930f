#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"

// The known bypasses of an authored level, stored beside its scene
// (assets/Scenes/B02.bypasses.json):
//   {"scene": "B02",
//    "bypasses": [
//      {"name": "both barrels directly",
//       "events": [ <input script events, frames from the first playable frame, as in a solution> ],
//       "pending": true}, ...]}
// A bypass is a way to win without the level's idea (a direct trail that skips the cannons, a
// wrong choice tried before the right one). The level verifier plays each at a quick pace and at
// a flick, re-timed like a solution, and fails when one wins. "pending" (optional) marks a bypass
// known to win still, while its level is being mended: the verifier reports its wins and does not
// fail on them.
struct LevelBypass {
    std::string name;
    InputScript events;
    bool pending = false;
};

class LevelBypasses {
public:
    // The file of a scene's bypasses under an asset folder.
    static std::string FileFor(const std::string& assetRoot, const std::string& scene);
    // The bypasses of `scene`: none when it has no file. Throws std::runtime_error naming the file,
    // the bypass and the field when the file is wrong (another scene's, two bypasses of one name).
    static std::vector<LevelBypass> Load(const std::string& assetRoot, const std::string& scene);
};
