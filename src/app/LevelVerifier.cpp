/*
 * Checks authored levels by playing each twice, once with its recorded solution and once without a
 * trail, and sums the results up in a table and an exit code. Run lists the jobs, worker threads
 * pass them to RunChild, and that starts the executable as a separate process and reads the JSON
 * on the last line of its output. PrintRow then judges a level's two results together. RunOne
 * plays a single check inside the calling process and returns a report with the fields the table
 * uses. Jobs stay in catalogue order with a level's two checks side by side, which the table
 * relies on.
 */
#include "app/LevelVerifier.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/LevelPlayer.h"
#include "app/LevelSolution.h"
#include "level/Chunks.h"
#include "platform/scene/World.h"

namespace {
namespace fs = std::filesystem;

constexpr int BUILD_FRAMES = 20 * 60;  // start-up and the jump to the level, at most

// Wraps text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that can't be opened reads as empty text, which RunChild then reports as a run without a
// result.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last `count` lines that are not empty.
std::string LastLines(const std::string& text, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += (out.empty() ? "" : "\n") + lines[i];
    return out;
}

// An empty root means the asset folder set at build time.
std::string AssetRootOr(const std::string& assetRoot) {
    return assetRoot.empty() ? std::string(FUSELINE_ASSET_DIR) : assetRoot;
}

// One check of one level. The index is the zero-based catalogue position; the result stays null
// until a worker has run the job.
struct Job {
    int index;
    std::string scene;
    std::string check;
    nlohmann::ordered_json result;
};

// "won", "lost", "undecided" from a run's outcome.
std::string Verdict(const nlohmann::ordered_json& r) {
    // The flags come before the error, so a run that reported a win and then ended badly still
    // reads "won" here; PrintRow looks at the error separately.
    if (r.value("won", false)) return "won";
    if (r.value("lost", false)) return "lost";
    return r.contains("error") ? "error" : "undecided";
}
}  // namespace

nlohmann::ordered_json LevelVerifier::RunOne(const SessionOptions& session, int index, const std::string& check,
                                             int maxFrames) {
    // The check, the index and the solution are all verified before a game session is created, so
    // a wrong request fails without starting one.
    if (check != "solution" && check != "no-trail")
        throw std::runtime_error("verify-levels: unknown check '" + check + "' (solution or no-trail)");
    if (index < 0 || index >= static_cast<int>(Chunks::SimpleLevels.size()))
        throw std::runtime_error("verify-levels: no authored level at index " + std::to_string(index));
    std::string scene = Chunks::SimpleLevels[static_cast<size_t>(index)];
    auto solution = LevelSolution::Load(AssetRootOr(session.assetRoot), scene);
    if (!solution) throw std::runtime_error("verify-levels: level " + scene + " has no recorded solution");

    GameSession game(session);
    // Set before Start so that start-up messages reach stderr too, which RunChild sends to
    // log.txt, apart from the result on stdout.
    game.GetWorld().GetLog().SetEchoToStderr(true);
    game.Start();
    LevelPlayer player(game.GetWorld());
    nlohmann::ordered_json out;
    out["index"] = index;
    out["scene"] = scene;
    out["check"] = check;
    // A level that never gets ready is reported as neither won nor lost, with a note, so the table
    // shows it as undecided.
    if (!player.GoToLevel(index, BUILD_FRAMES)) {
        out["won"] = false;
        out["lost"] = false;
        out["note"] = "the level was not playable after " + std::to_string(BUILD_FRAMES) + " frames";
        return out;
    }
    LevelPlayer::Outcome outcome = check == "solution" ? player.PlaySolution(*solution, maxFrames)
                                                       : player.PlayNoTrail(*solution, maxFrames);
    game.Quit();
    out["won"] = outcome.won;
    out["lost"] = outcome.lost;
    out["frames"] = outcome.frames;
    out["grains"] = outcome.grains;
    out["screenShown"] = outcome.screenShown;
    out["allowance"] = outcome.allowance;
    out["frameMedianMs"] = outcome.frameMedianMs;
    out["frameP99Ms"] = outcome.frameP99Ms;
    out["note"] = outcome.note;
    return out;
}

nlohmann::ordered_json LevelVerifier::RunChild(int index, const std::string& check, const std::string& workDir) const {
    // Each run has a folder of its own, such as 3-no-trail, with its own data folder inside, so
    // runs going on at the same time don't share saved data.
    fs::path dir = fs::path(workDir) / (std::to_string(index) + "-" + check);
    fs::create_directories(dir);
    std::string command = Quoted(m_options.executable) + " verify-levels --level-index " + std::to_string(index) +
                          " --check " + check + " --data-dir " + Quoted((dir / "data").string()) + " --seed " +
                          std::to_string(m_options.seed) + " --max-frames " + std::to_string(m_options.maxFrames);
    if (!m_options.assetRoot.empty()) command += " --assets " + Quoted(m_options.assetRoot);
    // Only the shell's redirections separate the result from the log; the paths are quoted because
    // the whole command goes through a shell.
    command += " >" + Quoted((dir / "out.json").string()) + " 2>" + Quoted((dir / "log.txt").string());
    int status = std::system(command.c_str());
    std::string text = ReadFile(dir / "out.json");
    nlohmann::ordered_json result;
    try {
        // Only the last non-empty line is parsed, so other output before it does no harm. Empty
        // output is a parse error as well and ends up in the handler below, which quotes the end
        // of the log.
        result = nlohmann::ordered_json::parse(LastLines(text, 1));
    } catch (const nlohmann::json::parse_error&) {
        result["error"] = "the run ended with status " + std::to_string(status) + " and no result:\n" +
                          LastLines(ReadFile(dir / "log.txt"), 8);
    }
    // A bad status counts as a failure even when a result was printed. An error already set is
    // kept, since it also carries the log lines.
    if (status != 0 && !result.contains("error"))
        result["error"] = "the run ended with status " + std::to_string(status);
    return result;
}

namespace {
std::string Milliseconds(double ms) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << ms;
    return text.str();
}

void PrintHeader(std::ostream& out) {
    out << std::left << std::setw(7) << "level" << std::setw(7) << "scene" << std::setw(17) << "result" << std::right
        << std::setw(7) << "frames" << std::setw(8) << "grains" << std::setw(11) << "allowance" << std::setw(11)
        << "median ms" << std::setw(8) << "p99 ms" << "  without a trail\n";
}

void PrintUnplayed(int index, const std::string& scene, const char* why, std::ostream& out) {
    out << std::left << std::setw(7) << (index + 1) << std::setw(7) << scene << why << "\n";
}

// One line of the table for a level's two runs; returns 0, 1 (not won or not lost as it should
// be) or 2 (a run failed).
int PrintRow(const Job& win, const Job& bare, std::ostream& out, std::ostream& err) {
    std::string verdict = Verdict(win.result);
    // A win counts only when the level-complete screen followed it, and a loss only when the
    // game-over screen did.
    bool wonProperly = verdict == "won" && win.result.value("screenShown", false);
    bool lostProperly = Verdict(bare.result) == "lost" && bare.result.value("screenShown", false);
    int grains = win.result.value("grains", 0), allowance = win.result.value("allowance", 0);
    // The solution must also stay within the allowance: 520 grains against 500 prints "won (too
    // many)" and gives code 1, even though the level was won.
    bool fits = grains <= allowance;
    std::string result = !wonProperly && verdict == "won" ? "won (no screen)" : verdict;
    if (wonProperly && !fits) result = "won (too many)";
    std::string bareText = Verdict(bare.result) + " after " + std::to_string(bare.result.value("grains", 0)) + " grains";
    out << std::left << std::setw(7) << (win.index + 1) << std::setw(7) << win.scene << std::setw(17) << result
        << std::right << std::setw(7) << win.result.value("frames", 0) << std::setw(8) << grains << std::setw(11)
        << allowance << std::setw(11) << Milliseconds(win.result.value("frameMedianMs", 0.0)) << std::setw(8)
        << Milliseconds(win.result.value("frameP99Ms", 0.0)) << "  " << bareText << "\n";
    int code = wonProperly && lostProperly && fits ? 0 : 1;
    // Notes are printed for runs that passed as well. An error in either run raises the code to 2,
    // whatever the verdicts were.
    for (const Job* job : {&win, &bare}) {
        bool failed = job->result.contains("error");
        std::string note = failed ? job->result["error"].get<std::string>() : job->result.value("note", std::string());
        if (!note.empty()) err << "verify-levels: " << job->scene << " (" << job->check << "): " << note << "\n";
        if (failed) code = 2;
    }
    return code;
}
}  // namespace

int LevelVerifier::Run(std::ostream& out, std::ostream& err) {
    // 1. Every catalogue position: an authored scene is played with its solution and without a
    // trail; a scene not authored yet is only listed. An authored scene needs a solution.
    std::vector<Job> jobs;
    // Tells the final table apart: a scene that exists but has no solution is a failure, one that
    // doesn't exist is only counted as missing.
    std::vector<bool> authored(Chunks::SimpleLevels.size(), false);
    std::string assets = AssetRootOr(m_options.assetRoot);
    int exitCode = 0;
    // An empty list chooses every level; otherwise it holds zero-based positions, while the table
    // prints them plus one.
    auto chosen = [this](size_t i) {
        return m_options.only.empty() ||
               std::find(m_options.only.begin(), m_options.only.end(), static_cast<int>(i)) != m_options.only.end();
    };
    for (size_t i = 0; i < Chunks::SimpleLevels.size(); ++i) {
        const std::string& scene = Chunks::SimpleLevels[i];
        if (!chosen(i) || !fs::exists(fs::path(assets) / "Scenes" / (scene + ".json"))) continue;
        authored[i] = true;
        std::optional<LevelSolution> solution;
        // A broken solution file ends the whole check at once with 2, before any run. A missing
        // one further down only sets 1 and lets the other levels go on.
        try {
            solution = LevelSolution::Load(assets, scene);
        } catch (const std::exception& e) {
            err << "verify-levels: " << e.what() << "\n";
            return 2;
        }
        if (!solution) {
            err << "verify-levels: level " << scene << " is authored but has no recorded solution ("
                << LevelSolution::FileFor(assets, scene) << ")\n";
            exitCode = 1;
            continue;
        }
        // The order matters: the table takes the first of each pair as the solution run and the
        // second as the run without a trail.
        for (const char* check : {"solution", "no-trail"}) jobs.push_back({static_cast<int>(i), scene, check, {}});
    }
    // With nothing to play the result is 2, so an empty check can't pass as a success.
    if (jobs.empty()) {
        err << "verify-levels: no authored level has a recorded solution under " << assets << "/Scenes\n";
        return 2;
    }

    // 2. The runs, side by side, each in its own process and folder.
    char pattern[] = "/tmp/fuseline-verify-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("verify-levels: cannot make a work folder under /tmp");
    std::string workDir = pattern;
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // At least one worker is started even when the option is 0 or negative; with none, no job
    // would get a result.
    for (int w = 0; w < std::max(1, m_options.jobs); ++w)
        workers.emplace_back([&] {
            // The atomic counter gives each job to exactly one worker. The vector doesn't grow
            // while they run and each writes only its own job's result, so no lock is needed.
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j].result = RunChild(jobs[j].index, jobs[j].check, workDir);
        });
    // Results may be read only after the joins, when no worker writes any more.
    for (auto& t : workers) t.join();

    // 3. The table in catalogue order; the worst row decides.
    PrintHeader(out);
    size_t j = 0;
    int missing = 0;
    for (size_t i = 0; i < Chunks::SimpleLevels.size(); ++i) {
        if (!chosen(i)) continue;
        // Jobs are in catalogue order, so comparing the next unused pair is enough. With jobs for
        // levels 0 and 2, level 0 takes jobs 0 and 1, level 1 takes none, and level 2 takes jobs 2
        // and 3.
        if (j + 1 < jobs.size() && jobs[j].index == static_cast<int>(i)) {
            // Keeps the highest code, so a later good row can't hide an earlier failure or a
            // missing solution.
            exitCode = std::max(exitCode, PrintRow(jobs[j], jobs[j + 1], out, err));
            j += 2;
        } else if (authored[i]) {
            PrintUnplayed(static_cast<int>(i), Chunks::SimpleLevels[i], "FAILED: no recorded solution", out);
        } else {
            PrintUnplayed(static_cast<int>(i), Chunks::SimpleLevels[i], "missing (not authored yet)", out);
            ++missing;
        }
    }
    // The work folder is removed only after full success; otherwise out.json and log.txt of each
    // run remain for a look at what happened.
    if (exitCode == 0) fs::remove_all(workDir);
    else err << "verify-levels: the runs' reports and logs are kept in " << workDir << "\n";
    if (exitCode != 0) out << "verify-levels: FAILED\n";
    else
        out << "every " << (m_options.only.empty() ? "authored" : "chosen authored") << " level (" << jobs.size() / 2 << ") is won by its solution within its allowance and lost "
            << "without a trail; " << missing << " not authored yet\n";
    return exitCode;
}
