#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StrokeRetimer.h"

// The level verifier's verdict on its runs, as a table: one line per catalogue position (the
// recorded run, each pace's worst grains and frames over its seeds, the bypasses, the run without
// a trail, the recorded run's frame cost), then one line per bypass and pace, then every run that
// failed, with its seed. Pending paces and bypasses are shown as such and do not fail.
class VerifyTable {
public:
    struct Run {
        std::string check;  // "recorded", "pace", "no-trail", "bypass"
        std::string pace;   // the pace's name
        std::string name;   // the bypass
        uint32_t seed = 0;
        nlohmann::ordered_json result;  // as LevelVerifier::RunOne gives it
    };
    struct Bypass {
        std::string name;
        bool pending = false;
    };
    struct Level {
        int index = 0;
        std::string scene;
        bool authored = false;     // its scene exists
        bool hasSolution = false;
        std::vector<std::string> pending;  // paces its solution is known not to win at yet
        std::vector<Bypass> bypasses;
        std::vector<Run> runs;
    };

    VerifyTable(std::vector<StrokeRetimer::Pace> paces, size_t seeds, bool allowMissing)
        : m_paces(std::move(paces)), m_seeds(seeds), m_allowMissing(allowMissing) {}

    void Add(Level level) { m_levels.push_back(std::move(level)); }
    // Prints the table to `out` and the runs' notes to `err`; returns the exit code: 0 when every
    // check holds, 1 when one does not, 2 when a run could not be made.
    int Print(std::ostream& out, std::ostream& err) const;

private:
    // What the table's rows found, for the lines below it.
    struct Findings {
        std::vector<std::string> failures;  // runs that failed, with pace and seed
        std::vector<std::string> pending;   // runs of pending checks that failed, and pending checks that hold
        size_t pendingChecks = 0;           // pending paces and bypasses that still fail
    };
    int PrintLevel(const Level& level, std::ostream& out, Findings& findings) const;
    void PrintBypasses(std::ostream& out) const;

    std::vector<StrokeRetimer::Pace> m_paces;
    size_t m_seeds;
    bool m_allowMissing;
    std::vector<Level> m_levels;
};
