#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StrokeRetimer.h"

// The probe's table: one line per target of each level (a hazard or an enemy) with what a
// straight trail from beside the detonator to it does at each probe pace: "-" when it does not
// win, else the seeds it won on and the fewest grains it took. A win by a straight trail that the
// level's solution names as its intended answer (a breather) is marked "intended"; any other win
// is a "FAULT".
class ProbeTable {
public:
    struct Run {
        std::string pace;
        uint32_t seed = 0;
        nlohmann::ordered_json result;  // as LevelVerifier::RunOne gives it
    };
    struct Target {
        int index = 0;
        std::string scene;
        std::string name;  // the object's path below the level's root
        std::string kind;
        bool intended = false;
        std::vector<Run> runs;
    };

    ProbeTable(std::vector<StrokeRetimer::Pace> paces, size_t seeds) : m_paces(std::move(paces)), m_seeds(seeds) {}

    void Add(Target target) { m_targets.push_back(std::move(target)); }
    // Prints the table to `out`, the runs' errors to `err`; returns 0, 1 when a straight trail
    // that is not intended wins, or 2 when a run could not be made.
    int Print(std::ostream& out, std::ostream& err) const;

private:
    std::vector<StrokeRetimer::Pace> m_paces;
    size_t m_seeds;
    std::vector<Target> m_targets;
};
