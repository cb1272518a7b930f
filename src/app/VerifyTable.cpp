/*
 * Turns the results of a batch of level runs into a text table, lists of what failed or is
 * pending, and an exit code. Print writes the header and walks the levels; PrintLevel writes one
 * row per level, picks that level's runs by their check, judges each one, and collects messages in
 * a Findings that Print writes out below the table. The helpers above them read the JSON results
 * and format single cells. The exit code only rises as rows are judged: 0 when the checks hold, 1
 * for a failed check, 2 for a run that has an error.
 */
#include "app/VerifyTable.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace {
using Run = VerifyTable::Run;
using Json = nlohmann::ordered_json;

// Shared by the header and the rows of both tables, so their pace columns stay in line.
constexpr int PACE_WIDTH = 14;

// These readers fall back to false or 0 for an absent field, so a result that holds only an error
// can still pass through the cells. The result must be a JSON object: value() throws on a null
// one.
bool Errored(const Json& r) { return r.contains("error"); }
bool Won(const Json& r) { return r.value("won", false); }
bool Lost(const Json& r) { return r.value("lost", false); }
int Grains(const Json& r) { return r.value("grains", 0); }
int Frames(const Json& r) { return r.value("frames", 0); }

// A win as the player has it: the level-complete screen, within the allowance.
bool ProperWin(const Json& r) {
    return !Errored(r) && Won(r) && r.value("screenShown", false) && Grains(r) <= r.value("allowance", 0);
}
// Unlike a win, a loss has no limit on grains; it still needs its result screen.
bool ProperLoss(const Json& r) { return !Errored(r) && Lost(r) && r.value("screenShown", false); }

std::string Milliseconds(double ms) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << ms;
    return text.str();
}

// "lost at frame 980 with 640 grains", "won at frame 300 with 700 grains, over the allowance 612".
std::string Describe(const Json& r) {
    // An error replaces the whole description, since the other fields may be absent.
    if (Errored(r)) return r["error"].get<std::string>();
    std::string what = Won(r) ? "won at frame " : Lost(r) ? "lost at frame " : "undecided after ";
    what += std::to_string(Frames(r)) + (Won(r) || Lost(r) ? "" : " frames") + " with " + std::to_string(Grains(r)) + " grains";
    int allowance = r.value("allowance", 0);
    if (Won(r) && Grains(r) > allowance) what += ", over the allowance " + std::to_string(allowance);
    if ((Won(r) || Lost(r)) && !r.value("screenShown", false)) what += ", and no result screen followed";
    std::string note = r.value("note", std::string());
    // The note is left out when the text so far already contains it.
    if (!note.empty() && what.find(note) == std::string::npos) what += " (" + note + ")";
    return what;
}

// Names a run in the failure lists and on the error stream; the seed is in each label because runs
// of one check can differ only by it.
std::string RunLabel(const std::string& scene, const Run& run) {
    std::string label = scene + " ";
    if (run.check == "bypass") label += "bypass '" + run.name + "' at " + run.pace;
    else if (run.check == "pace") label += run.pace;
    else label += run.check;
    return label + " (seed " + std::to_string(run.seed) + ")";
}

// Keeps the order of level.runs. The pointers refer into that vector, so they hold only while the
// level is alive and its runs are not changed.
template <class Keep>
std::vector<const Run*> Select(const VerifyTable::Level& level, Keep keep) {
    std::vector<const Run*> runs;
    for (const Run& run : level.runs)
        if (keep(run)) runs.push_back(&run);
    return runs;
}

// The worst grains and frames over the seeds of a pace when all won, else how many did not.
std::string PaceCell(const std::vector<const Run*>& runs, bool pending) {
    // The two maxima are taken separately and may come from different seeds: wins of 640 grains in
    // 280 frames and 600 grains in 310 frames give "640/310". If one of three seeds is not a
    // proper win, the cell reads "FAIL 1/3" or "pending 1/3" instead.
    size_t failed = 0;
    int grains = 0, frames = 0;
    for (const Run* run : runs) {
        if (!ProperWin(run->result)) ++failed;
        grains = std::max(grains, Grains(run->result));
        frames = std::max(frames, Frames(run->result));
    }
    if (runs.empty()) return "-";
    if (failed == 0) return std::to_string(grains) + "/" + std::to_string(frames) + (pending ? " *" : "");
    return std::string(pending ? "pending " : "FAIL ") + std::to_string(failed) + "/" + std::to_string(runs.size());
}

// "loses", or how many seeds it won on and with how few grains.
std::string BypassCell(const std::vector<const Run*>& runs) {
    size_t wins = 0;
    int fewest = 0;
    for (const Run* run : runs)
        if (Won(run->result)) {
            // The first win sets the minimum; starting from 0 with min alone would leave it at 0.
            // Wins with 500 and 450 grains among three runs give "WON 2/3 450g".
            fewest = wins == 0 ? Grains(run->result) : std::min(fewest, Grains(run->result));
            ++wins;
        }
    if (runs.empty()) return "-";
    if (wins == 0) return "loses";
    return "WON " + std::to_string(wins) + "/" + std::to_string(runs.size()) + " " + std::to_string(fewest) + "g";
}
}  // namespace

// Writes one row and returns the level's code. A level with a solution must hold at least one
// "recorded" and one "no-trail" run, since the first of each is read without a check for an empty
// selection.
int VerifyTable::PrintLevel(const Level& level, std::ostream& out, Findings& findings) const {
    out << std::left << std::setw(7) << (level.index + 1) << std::setw(7) << level.scene;
    // Both early exits end the line themselves and add nothing to the findings, so the reason
    // shows only in the row.
    if (!level.authored) {
        out << (m_allowMissing ? "missing (not authored yet)\n" : "FAILED: missing, no scene for this level of the catalogue\n");
        return m_allowMissing ? 0 : 1;
    }
    if (!level.hasSolution) {
        out << "FAILED: no recorded solution\n";
        return 1;
    }
    int code = 0;
    // Records one run's outcome in both the code and the findings. An error sets code 2 and counts
    // as a failure even in a pending check, because being pending excuses a bad result, not a run
    // that could not be made.
    auto judge = [&](const Run& run, bool holds, bool pending) {
        if (Errored(run.result)) code = 2;
        if (holds) return;
        (pending && !Errored(run.result) ? findings.pending : findings.failures).push_back(RunLabel(level.scene, run) + ": " + Describe(run.result));
        // max keeps a 2 from an earlier run from dropping to 1.
        if (!pending) code = std::max(code, 1);
    };

    // The recorded run: its verdict, frames and grains, as it always was.
    auto recorded = Select(level, [](const Run& r) { return r.check == "recorded"; });
    const Json& win = recorded.front()->result;
    // The order matters: an error comes before the verdicts, and a win without its screen is
    // reported as such even if it also used too many grains.
    std::string result = Errored(win) ? "error" : Won(win) ? "won" : Lost(win) ? "lost" : "undecided";
    if (Won(win) && !win.value("screenShown", false)) result = "won (no screen)";
    else if (Won(win) && Grains(win) > win.value("allowance", 0)) result = "won (too many)";
    judge(*recorded.front(), ProperWin(win), false);
    out << std::setw(17) << result << std::right << std::setw(7) << Frames(win) << std::setw(8) << Grains(win)
        << std::setw(11) << win.value("allowance", 0);

    for (const auto& pace : m_paces) {
        bool pending = std::find(level.pending.begin(), level.pending.end(), pace.name) != level.pending.end();
        auto runs = Select(level, [&](const Run& r) { return r.check == "pace" && r.pace == pace.name; });
        for (const Run* run : runs) judge(*run, ProperWin(run->result), pending);
        bool allWon = std::all_of(runs.begin(), runs.end(), [](const Run* r) { return ProperWin(r->result); });
        // Counts paces, not runs: a pending pace that fails on two of three seeds adds two
        // messages but one pending check.
        if (pending && !allWon) ++findings.pendingChecks;
        if (pending && allWon)
            findings.pending.push_back(level.scene + " " + pace.name + ": marked pending, but won on every seed: take it off the "
                            "solution's \"pending\" list");
        out << std::setw(PACE_WIDTH) << PaceCell(runs, pending);
    }

    size_t bypassWins = 0, pendingWins = 0;
    for (const Bypass& bypass : level.bypasses) {
        auto runs = Select(level, [&](const Run& r) { return r.check == "bypass" && r.name == bypass.name; });
        bool won = false;
        for (const Run* run : runs) {
            // An undecided run is good enough here; a bypass fails only by winning or by an error.
            judge(*run, !Errored(run->result) && !Won(run->result), bypass.pending);
            won = won || Won(run->result);
        }
        // One win at any pace or seed marks the bypass as won, and it is counted once however many
        // runs won.
        if (won) ++(bypass.pending ? pendingWins : bypassWins);
        if (bypass.pending && won) ++findings.pendingChecks;
        if (bypass.pending && !won)
            findings.pending.push_back(level.scene + " bypass '" + bypass.name + "': marked pending, but lost on every seed and "
                            "pace: take off its \"pending\"");
    }
    // Wins of bypasses not marked pending take the cell first: with three bypasses, one winning
    // and one pending and winning, it reads "WON 1 of 3".
    std::string of = " of " + std::to_string(level.bypasses.size());
    std::string bypasses = level.bypasses.empty() ? "none"
                           : bypassWins > 0       ? "WON " + std::to_string(bypassWins) + of
                           : pendingWins > 0      ? "pending " + std::to_string(pendingWins) + of
                                                  : std::to_string(level.bypasses.size()) + " lose";
    out << std::setw(16) << bypasses;

    auto bare = Select(level, [](const Run& r) { return r.check == "no-trail"; });
    const Json& lost = bare.front()->result;
    judge(*bare.front(), ProperLoss(lost), false);
    std::string bareVerdict = Errored(lost) ? "error" : Won(lost) ? "won" : Lost(lost) ? "lost" : "undecided";
    // The verdict and grains are joined into one string because setw applies only to the next item
    // written. The two frame costs at the end belong to the recorded run, not to the run without a
    // trail.
    out << "  " << std::left << std::setw(24) << (bareVerdict + " after " + std::to_string(Grains(lost)) + " grains")
        << std::right << std::setw(10) << Milliseconds(win.value("frameMedianMs", 0.0)) << std::setw(8)
        << Milliseconds(win.value("frameP99Ms", 0.0)) << "\n";
    return code;
}

void VerifyTable::PrintBypasses(std::ostream& out) const {
    const auto& paces = StrokeRetimer::BypassPaces();
    // The column fits the longest bypass name plus two spaces, and is never narrower than 8: a
    // name of 10 characters makes it 12.
    int nameWidth = 8;
    for (const Level& level : m_levels)
        for (const Bypass& bypass : level.bypasses) nameWidth = std::max(nameWidth, static_cast<int>(bypass.name.size()) + 2);
    out << "\nbypasses, which must not win (re-timed; seeds won of " << m_seeds << ", fewest grains):\n";
    out << std::left << std::setw(7) << "level" << std::setw(7) << "scene" << std::setw(nameWidth) << "bypass";
    for (const auto& pace : paces) out << std::setw(PACE_WIDTH) << pace.Label();
    out << "\n";
    for (const Level& level : m_levels)
        for (const Bypass& bypass : level.bypasses) {
            out << std::setw(7) << (level.index + 1) << std::setw(7) << level.scene << std::setw(nameWidth)
                << bypass.name;
            // Here the runs are split by pace as well, where the level's row pools all paces of a
            // bypass.
            for (const auto& pace : paces)
                out << std::setw(PACE_WIDTH) << BypassCell(Select(level, [&](const Run& r) {
                           return r.check == "bypass" && r.name == bypass.name && r.pace == pace.name;
                       }));
            out << (bypass.pending ? "pending" : "") << "\n";
        }
}

int VerifyTable::Print(std::ostream& out, std::ostream& err) const {
    out << "paces: the worst grains/frames over " << m_seeds << " seed" << (m_seeds == 1 ? "" : "s")
        << "; FAIL k/n: k seeds of n not won; pending k/n: known, the level is being mended; * pending, but won\n";
    // These widths and alignments repeat those in PrintLevel; change both together or the columns
    // drift apart.
    out << std::left << std::setw(7) << "level" << std::setw(7) << "scene" << std::setw(17) << "result" << std::right
        << std::setw(7) << "frames" << std::setw(8) << "grains" << std::setw(11) << "allowance";
    for (const auto& pace : m_paces) out << std::setw(PACE_WIDTH) << pace.Label();
    out << std::setw(16) << "bypasses" << "  " << std::left << std::setw(24) << "without a trail" << std::right
        << std::setw(10) << "median ms" << std::setw(8) << "p99 ms" << "\n";

    int code = 0;
    size_t played = 0, missing = 0;
    Findings findings;
    for (const Level& level : m_levels) {
        // The worst level decides the code, whatever the order of the levels.
        code = std::max(code, PrintLevel(level, out, findings));
        played += level.hasSolution ? 1 : 0;
        missing += level.authored ? 0 : 1;
        // Errors go to the error stream too, so they are seen even when the table is redirected.
        for (const Run& run : level.runs)
            if (Errored(run.result)) err << "verify-levels: " << RunLabel(level.scene, run) << ": " << run.result["error"].get<std::string>() << "\n";
    }
    if (std::any_of(m_levels.begin(), m_levels.end(), [](const Level& l) { return !l.bypasses.empty(); })) PrintBypasses(out);
    if (!findings.pending.empty()) {
        out << "\npending (known, reported, not failing):\n";
        for (const auto& note : findings.pending) out << "  " << note << "\n";
    }
    if (!findings.failures.empty()) {
        out << "\nfailed:\n";
        for (const auto& failure : findings.failures) out << "  " << failure << "\n";
    }
    if (code != 0) {
        out << "verify-levels: FAILED\n";
        return code;
    }
    // Reached only with code 0. Pending checks may still have failed by then, so the sentence
    // names them as exceptions, and missing levels get here only when they are allowed.
    out << "every authored level checked (" << played << ") is won by its solution at every pace within its allowance, lost "
           "without a trail and by none of its bypasses";
    if (findings.pendingChecks > 0) out << ", but for the " << findings.pendingChecks << " checks pending above";
    out << "; " << missing << " not authored yet\n";
    return 0;
}
