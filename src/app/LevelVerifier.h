#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"

// `fuseline verify-levels`: goes through every position of the level catalogue in play order. A
// position whose scene is authored (its file exists) is played headless with its recorded
// solution, which must win within the level's allowance, and once without a trail, which must
// lose when the allowance is used up; a position not authored yet is listed as missing and fails
// nothing. Each run is a process of its own (the game's managers live once per process), on a
// fresh data folder, started from the start-up scene like the game itself; the runs go side by
// side. Prints one line per position (per chosen position, when `only` names some):
//   level  scene  result  frames  grains  allowance  median ms  p99 ms  without a trail
// (frame cost: the wall-clock cost of the solution run's frames) and returns the process exit
// code: 0 when every authored level is won and lost as it should be, 1 when one is not (or has no
// solution), 2 when a run could not be made (a broken solution file, a crashed run).
struct LevelVerifierOptions {
    std::string executable;  // this program, to start the runs with
    std::string assetRoot;   // empty: the repository's assets/ (FUSELINE_ASSET_DIR)
    uint32_t seed = 5489u;
    int jobs = 4;            // runs at a time
    int maxFrames = 60 * 60; // a run that is not decided by then fails
    std::vector<int> only;   // catalogue indexes to check; empty: every position
};

class LevelVerifier {
public:
    explicit LevelVerifier(LevelVerifierOptions options) : m_options(std::move(options)) {}

    // The whole check; the table goes to `out`, the runs' problems to `err`.
    int Run(std::ostream& out, std::ostream& err);

    // One run in this process: "solution" or "no-trail" on the level of `index`. The outcome as
    // JSON: index, scene, check, won, lost, frames, grains, screenShown, note. Throws
    // std::runtime_error when the level has no usable solution.
    static nlohmann::ordered_json RunOne(const SessionOptions& session, int index, const std::string& check,
                                         int maxFrames);

private:
    nlohmann::ordered_json RunChild(int index, const std::string& check, const std::string& workDir) const;

    LevelVerifierOptions m_options;
};
