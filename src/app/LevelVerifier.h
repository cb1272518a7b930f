#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/StrokeRetimer.h"

// `fuseline verify-levels`: goes through every position of the level catalogue in play order and
// plays each authored level headless:
// - its recorded solution as recorded, and re-timed to each solution pace (careful, typical,
//   quick) on `seeds` seeds: every one must win within the level's allowance;
// - once without a trail (the allowance poured away from the detonator): it must lose;
// - each of its known bypasses, re-timed to a quick pace and a flick on `seeds` seeds: none may win.
// A catalogue position without a scene is an error, unless `allowMissing`. Paces a solution marks
// pending, and bypasses marked pending, are reported but do not fail.
// With `probe`, it plays instead, for every hazard and enemy of each level, a straight trail from
// beside the detonator at a typical pace, a quick one and a flick (LevelProbe), and reports which
// win; a straight win is a fault unless the level's solution names it as intended (a breather).
//
// Each run is a process of its own (the game's managers live once per process), on a fresh data
// folder, started from the start-up scene like the game itself; `jobs` runs go side by side.
// Prints the table and returns the process exit code: 0 when every check holds, 1 when one does
// not (or an authored level has no solution, or a catalogue level has no scene), 2 when a run
// could not be made (a broken solution or bypass file, a crashed run).
struct LevelVerifierOptions {
    std::string executable;  // this program, to start the runs with
    std::string assetRoot;   // empty: the repository's assets/ (FUSELINE_ASSET_DIR)
    std::string workRoot;    // where the runs' folder is made (kept when a check fails); empty: the temp folder
    uint32_t seed = 5489u;   // the first seed; the recorded and no-trail runs use it
    int seeds = 3;           // seeds per pace: seed, seed + 1, ...
    int jobs = 4;            // runs at a time
    int maxFrames = 60 * 60; // a run that is not decided by then fails
    std::vector<int> only;   // catalogue indexes to check; empty: every position
    bool allowMissing = false;
    bool probe = false;
    std::vector<StrokeRetimer::Pace> paces;  // the solution's paces; empty: the standard three
};

// One run, as the verifier starts it in a process of its own.
struct VerifyRun {
    int index = -1;
    // "recorded", "pace", "no-trail", "bypass", "probe", or "targets" (the probe's list of a level)
    std::string check;
    float unitsPerFrame = 0;  // pace, bypass, probe
    std::string name;         // the bypass, or the probe's target
};

class LevelVerifier {
public:
    // Frames a bypass or a probe may go on after its last event: a cascade set going by then
    // has finished, and a loss has been declared or is not coming.
    static constexpr int SETTLE_FRAMES = 10 * 60;

    explicit LevelVerifier(LevelVerifierOptions options) : m_options(std::move(options)) {}

    // The whole check; the table goes to `out`, the runs' problems to `err`.
    int Run(std::ostream& out, std::ostream& err);

    // The paces of --paces: names of the standard paces or floor units a frame ("careful,0.6"),
    // comma-separated; none for an empty text. Throws std::invalid_argument for anything else.
    static std::vector<StrokeRetimer::Pace> ParsePaces(const std::string& text);

    // One run in this process, from the start-up scene to the level of `run.index` and its play.
    // The outcome as JSON: index, scene, check, won, lost, frames, grains, screenShown, allowance,
    // frame costs, note (for "targets": the list of targets). Throws std::runtime_error when the
    // level has no usable solution (or bypass, or target).
    static nlohmann::ordered_json RunOne(const SessionOptions& session, const VerifyRun& run, int maxFrames);

private:
    struct Job;
    struct Entry;
    nlohmann::ordered_json RunChild(const Job& job, const std::string& workDir) const;
    void RunAll(std::vector<Job>& jobs, const std::string& workDir) const;
    std::vector<uint32_t> Seeds() const;
    int Verify(std::vector<Entry>& levels, const std::string& workDir, std::ostream& out, std::ostream& err);
    int Probe(std::vector<Entry>& levels, const std::string& workDir, std::ostream& out, std::ostream& err);

    LevelVerifierOptions m_options;
};
