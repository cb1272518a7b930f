/*
 * Prints the results of the straight trails as a table of fixed-width columns and turns them into
 * an exit code. For each target and pace, Print picks the runs by the pace's name, counts the
 * seeds tried and won, and keeps the lowest grain count. A target that any pace wins is then
 * counted as intended or as a fault.
 */
#include "app/ProbeTable.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace {
constexpr int CELL_WIDTH = 14;
constexpr int TARGET_WIDTH = 26;
}  // namespace

int ProbeTable::Print(std::ostream& out, std::ostream& err) const {
    out << "straight trails from beside the detonator (seeds won of " << m_seeds << ", fewest grains; - no win)\n";
    out << std::left << std::setw(7) << "level" << std::setw(7) << "scene" << std::setw(TARGET_WIDTH) << "target"
        << std::setw(16) << "kind";
    for (const auto& pace : m_paces) out << std::setw(CELL_WIDTH) << pace.Label();
    out << "\n";

    int code = 0;
    size_t faults = 0, intended = 0;
    for (const Target& target : m_targets) {
        // Levels are shown counting from 1, so index 0 is printed as 1.
        out << std::setw(7) << (target.index + 1) << std::setw(7) << target.scene << std::setw(TARGET_WIDTH)
            << target.name << std::setw(16) << target.kind;
        bool wins = false;
        for (const auto& pace : m_paces) {
            size_t won = 0, tried = 0;
            int fewest = 0;
            for (const Run& run : target.runs) {
                if (run.pace != pace.name) continue;
                ++tried;
                if (run.result.contains("error")) {
                    err << "verify-levels: probe " << target.name << " at " << pace.name << " (seed " << run.seed
                        << "): " << run.result["error"].get<std::string>() << "\n";
                    // The run has already been counted as tried, so it still shows in the cell's
                    // total.
                    code = 2;
                }
                if (!run.result.value("won", false)) continue;
                int grains = run.result.value("grains", 0);
                // The first win sets the value, or the starting 0 would always be the lowest. Wins
                // with 40 and 32 grains in three runs print "2/3 32g".
                fewest = won == 0 ? grains : std::min(fewest, grains);
                ++won;
            }
            wins = wins || won > 0;
            // "?" means that there was no run at this pace, "-" that there were runs but no win.
            out << std::setw(CELL_WIDTH)
                << (won == 0 ? std::string(tried == 0 ? "?" : "-")
                             : std::to_string(won) + "/" + std::to_string(tried) + " " + std::to_string(fewest) + "g");
        }
        // A target counts once, however many paces won.
        if (wins) ++(target.intended ? intended : faults);
        out << (!wins ? "" : target.intended ? "intended" : "FAULT") << "\n";
    }
    out << faults << " straight win" << (faults == 1 ? "" : "s") << " to mend, " << intended << " intended\n";
    if (faults > 0) code = std::max(code, 1);
    return code;
}
