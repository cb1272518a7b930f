/*
 * Checks levels by playing them in child processes and gathering their JSON results. Run picks the
 * catalogue entries and hands them to Verify or Probe, which build lists of jobs; RunAll spreads a
 * list over threads, and RunChild starts this program again for one job and reads the result back
 * from its output. RunOne is the playing done inside such a process. Probe goes through this
 * twice, because a first round has to list the targets before trails to them can be played.
 */
#include "app/LevelVerifier.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/LevelBypasses.h"
#include "app/LevelPlayer.h"
#include "app/LevelProbe.h"
#include "app/LevelSolution.h"
#include "app/ProbeTable.h"
#include "app/VerifyTable.h"
#include "level/Chunks.h"
#include "platform/scene/World.h"

namespace {
namespace fs = std::filesystem;

constexpr int BUILD_FRAMES = 20 * 60;  // start-up and the jump to the level, at most
constexpr int PROBE_START_FRAME = 10;  // as the recorded solutions begin

// Wraps a text for the shell. A single quote inside it closes the quoted part, adds an escaped
// quote and opens a new part, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened gives an empty text, which RunChild then treats as a run without a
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
    // With 10 lines and a count of 8 the copy starts at index 2. The comparison comes first
    // because the sizes are unsigned and a short text would make the subtraction wrap.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += (out.empty() ? "" : "\n") + lines[i];
    return out;
}

// RunOne and the methods that read files for the verifier both resolve the root here, so an empty
// root means the same folder to them.
std::string AssetRootOr(const std::string& assetRoot) {
    return assetRoot.empty() ? std::string(FUSELINE_ASSET_DIR) : assetRoot;
}

// Nine significant digits identify a float exactly, so the pace is not rounded on its way through
// the command line.
std::string UnitsText(float unitsPerFrame) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(unitsPerFrame));
    return text;
}

// The names RunOne accepts. A new one needs its own branch in RunOne or EventsOf as well, because
// EventsOf handles whatever it does not recognise as a probe.
const std::vector<std::string>& Checks() {
    static const std::vector<std::string> checks = {"recorded", "pace", "no-trail", "bypass", "probe", "targets"};
    return checks;
}

// Probe reads the name and the kind back from this list, and the name returns as VerifyRun::name
// when a trail to the target is played.
nlohmann::ordered_json TargetsJson(const std::vector<LevelProbe::Target>& targets) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& t : targets)
        list.push_back({{"name", t.name}, {"kind", t.kind}, {"position", {t.position.x, t.position.y, t.position.z}}});
    return list;
}

// The events of a run other than the no-trail one, and the frames it may take.
std::pair<InputScript, int> EventsOf(const VerifyRun& run, const std::optional<LevelSolution>& solution,
                                     const std::string& assets, const std::string& scene, engine::World& world,
                                     int maxFrames) {
    // The solution is used without a test here and for "pace", because RunOne has already refused
    // both checks when there is none.
    if (run.check == "recorded") return {solution->events, maxFrames};
    if (run.check == "pace") {
        // If the recording ends at frame 400 and the paced script at 520, the run gets 120 frames
        // more. A faster pace gives a negative difference, which counts as 0, so the limit is not
        // shortened.
        InputScript paced = StrokeRetimer::AtPace(solution->events, run.unitsPerFrame);
        // A slower pace takes longer to pour: the time to decide is counted from the same point.
        return {paced, maxFrames + std::max(0, paced.LastFrame() - solution->events.LastFrame())};
    }
    InputScript events;
    if (run.check == "bypass") {
        for (const LevelBypass& bypass : LevelBypasses::Load(assets, scene))
            if (bypass.name == run.name) events = StrokeRetimer::AtPace(bypass.events, run.unitsPerFrame);
        if (events.Events().empty())
            throw std::runtime_error("verify-levels: level " + scene + " has no bypass named '" + run.name + "'");
    } else {
        // Targets are looked up in the world as built, so the level must have been reached before
        // this is called.
        auto targets = LevelProbe::Targets(world, scene);
        auto target = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.name == run.name; });
        if (target == targets.end())
            throw std::runtime_error("verify-levels: level " + scene + " has no target named '" + run.name + "'");
        events = LevelProbe::StraightTrail(world, *target, run.unitsPerFrame, PROBE_START_FRAME);
    }
    // Bypasses and probes are limited by their own last event and not by maxFrames: a script
    // ending at frame 90 may run for 90 + 600 = 690 frames.
    return {events, events.LastFrame() + LevelVerifier::SETTLE_FRAMES};
}
}  // namespace

// One child run and, once RunAll is done, its result. `level` is a position in the vector of
// chosen entries, not a catalogue index: when only positions 4 and 7 are chosen, the jobs of
// position 7 have level 1 and run.index 7.
struct LevelVerifier::Job {
    size_t level = 0;       // its entry
    VerifyRun run;
    std::string pace;       // the pace's name: "recorded", "careful", ...
    uint32_t seed = 0;
    nlohmann::ordered_json result;
};

// What Run read from disk about one catalogue position. Without a scene, the solution and the
// bypasses stay empty.
struct LevelVerifier::Entry {
    int index = 0;
    std::string scene;
    bool authored = false;  // its scene exists
    std::optional<LevelSolution> solution;
    std::vector<LevelBypass> bypasses;
};

// Each item is tried as a number first and looked up as a pace name only when that fails. Empty
// items are skipped, so "careful,,0.6" gives two paces.
std::vector<StrokeRetimer::Pace> LevelVerifier::ParsePaces(const std::string& text) {
    std::vector<StrokeRetimer::Pace> paces;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        if (item.empty()) continue;
        char* end = nullptr;
        float units = std::strtof(item.c_str(), &end);
        // The item is a number only if strtof used all of it: "0.6" is one, while "0.6x" leaves
        // the x over and goes on to the name lookup.
        if (end && *end == '\0' && end != item.c_str()) {
            // Written as a negation so that "nan", which strtof accepts, is refused too. The
            // second test refuses "inf" and values too large for a float.
            if (!(units > 0) || !std::isfinite(units))
                throw std::invalid_argument("a pace is above 0 floor units a frame, got '" + item + "'");
            paces.push_back({item, units});
        } else {
            paces.push_back(StrokeRetimer::PaceNamed(item));
        }
    }
    return paces;
}

// The request and its files are checked before the game starts, so a wrong one fails without the
// cost of a start-up. After that the order matters: the session starts, the player goes to the
// level, and only then can its targets be listed or its events played.
nlohmann::ordered_json LevelVerifier::RunOne(const SessionOptions& session, const VerifyRun& run, int maxFrames) {
    if (std::find(Checks().begin(), Checks().end(), run.check) == Checks().end())
        throw std::runtime_error("verify-levels: unknown check '" + run.check +
                                 "' (recorded, pace, no-trail, bypass, probe or targets)");
    if (run.index < 0 || run.index >= static_cast<int>(Chunks::SimpleLevels.size()))
        throw std::runtime_error("verify-levels: no authored level at index " + std::to_string(run.index));
    std::string scene = Chunks::SimpleLevels[static_cast<size_t>(run.index)];
    std::string assets = AssetRootOr(session.assetRoot);
    auto solution = LevelSolution::Load(assets, scene);
    // Bypasses and probes bring their own events, so they can be played on a level that has no
    // solution.
    bool needsSolution = run.check == "recorded" || run.check == "pace" || run.check == "no-trail";
    if (needsSolution && !solution) throw std::runtime_error("verify-levels: level " + scene + " has no recorded solution");

    GameSession game(session);
    // The log goes to stderr to stay apart from the result: RunChild sends the two streams to
    // different files.
    game.GetWorld().GetLog().SetEchoToStderr(true);
    game.Start();
    LevelPlayer player(game.GetWorld());
    nlohmann::ordered_json out;
    out["index"] = run.index;
    out["scene"] = scene;
    out["check"] = run.check;
    out["seed"] = session.seed;
    // A level that is not reached is an ordinary result with neither a win nor a loss, not an
    // exception. For "targets" the list is then absent, and Probe prints the note instead.
    if (!player.GoToLevel(run.index, BUILD_FRAMES)) {
        out["won"] = false;
        out["lost"] = false;
        out["note"] = "the level was not playable after " + std::to_string(BUILD_FRAMES) + " frames";
        return out;
    }
    if (run.check == "targets") {
        out["targets"] = TargetsJson(LevelProbe::Targets(game.GetWorld(), scene));
        game.Quit();
        return out;
    }
    LevelPlayer::Outcome outcome;
    if (run.check == "no-trail") {
        outcome = player.PlayNoTrail(*solution, maxFrames);
    } else {
        auto [events, frames] = EventsOf(run, solution, assets, scene, game.GetWorld(), maxFrames);
        outcome = player.Play(events, frames);
    }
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

// Builds the command line for one job, waits for the child and returns its JSON. A child that
// crashes still gives a result, one with an "error" field, so the tables can report it next to the
// others.
nlohmann::ordered_json LevelVerifier::RunChild(const Job& job, const std::string& workDir) const {
    const VerifyRun& run = job.run;
    // The name holds everything that tells two jobs apart, so runs going side by side do not share
    // data or output. The run's name is hashed because a target's name is an object path, whose
    // slashes would make further folders.
    fs::path dir = fs::path(workDir) / (std::to_string(run.index) + "-" + run.check + "-" + job.pace + "-" +
                                        std::to_string(job.seed) + "-" + std::to_string(std::hash<std::string>()(run.name)));
    fs::create_directories(dir);
    std::string command = Quoted(m_options.executable) + " verify-levels --level-index " + std::to_string(run.index) +
                          " --check " + run.check + " --data-dir " + Quoted((dir / "data").string()) + " --seed " +
                          std::to_string(job.seed) + " --max-frames " + std::to_string(m_options.maxFrames);
    // A pace of 0 stands for none, as in the recorded, no-trail and targets runs, and the option
    // is left out.
    if (run.unitsPerFrame > 0) command += " --units-per-frame " + UnitsText(run.unitsPerFrame);
    if (!run.name.empty()) command += " --name " + Quoted(run.name);
    if (!m_options.assetRoot.empty()) command += " --assets " + Quoted(m_options.assetRoot);
    command += " >" + Quoted((dir / "out.json").string()) + " 2>" + Quoted((dir / "log.txt").string());
    // This blocks the calling worker until the child ends, which is what keeps the number of
    // children at the number of workers.
    int status = std::system(command.c_str());
    std::string text = ReadFile(dir / "out.json");
    nlohmann::ordered_json result;
    try {
        // Only the last line that is not empty is parsed, so other output may come before the
        // result, but the result itself has to fit on one line.
        result = nlohmann::ordered_json::parse(LastLines(text, 1));
    } catch (const nlohmann::json::parse_error&) {
        result["error"] = "the run ended with status " + std::to_string(status) + " and no result:\n" +
                          LastLines(ReadFile(dir / "log.txt"), 8);
    }
    // A result that parsed is still marked when the child ended badly. An error that is already
    // there says more and is kept.
    if (status != 0 && !result.contains("error"))
        result["error"] = "the run ended with status " + std::to_string(status);
    return result;
}

// The workers draw job numbers from one shared counter, so each job is taken once and a long run
// holds up only its own worker. A worker writes just the result of the job it drew, which needs no
// lock as long as the vector is not resized before the join.
void LevelVerifier::RunAll(std::vector<Job>& jobs, const std::string& workDir) const {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // At least one worker is started, since with none the jobs would come back without results.
    for (int w = 0; w < std::max(1, m_options.jobs); ++w)
        workers.emplace_back([&] {
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j].result = RunChild(jobs[j], workDir);
        });
    for (auto& t : workers) t.join();
}

// A first seed of 5489 and a count of 3 give 5489, 5490 and 5491. A count below 1 still gives the
// first seed.
std::vector<uint32_t> LevelVerifier::Seeds() const {
    std::vector<uint32_t> seeds;
    for (int s = 0; s < std::max(1, m_options.seeds); ++s) seeds.push_back(m_options.seed + static_cast<uint32_t>(s));
    return seeds;
}

int LevelVerifier::Run(std::ostream& out, std::ostream& err) {
    // 1. The chosen catalogue positions, with what their files say.
    std::string assets = AssetRootOr(m_options.assetRoot);
    std::vector<Entry> levels;
    for (size_t i = 0; i < Chunks::SimpleLevels.size(); ++i) {
        if (!m_options.only.empty() &&
            std::find(m_options.only.begin(), m_options.only.end(), static_cast<int>(i)) == m_options.only.end())
            continue;
        Entry level;
        level.index = static_cast<int>(i);
        level.scene = Chunks::SimpleLevels[i];
        // A position without a scene stays in the list, so that Verify can pass the gap on to its
        // table.
        level.authored = fs::exists(fs::path(assets) / "Scenes" / (level.scene + ".json"));
        if (level.authored) {
            try {
                level.solution = LevelSolution::Load(assets, level.scene);
                level.bypasses = LevelBypasses::Load(assets, level.scene);
            } catch (const std::exception& e) {
                // One broken file ends the whole check here, before a single run has been started.
                err << "verify-levels: " << e.what() << "\n";
                return 2;
            }
        }
        levels.push_back(std::move(level));
    }

    // 2. The runs, side by side, each in its own process and folder; the table.
    std::string base = m_options.workRoot.empty() ? fs::temp_directory_path().string() : m_options.workRoot;
    fs::create_directories(base);
    std::string pattern = base + "/fuseline-verify-XXXXXX";
    // mkdtemp writes the folder's final name over the X's in the string itself, so the string must
    // be writable and is read only afterwards. The unique name keeps two verifiers under the same
    // root apart.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("verify-levels: cannot make a work folder under " + base);
    std::string workDir = pattern;
    int exitCode = m_options.probe ? Probe(levels, workDir, out, err) : Verify(levels, workDir, out, err);
    if (exitCode == 0) fs::remove_all(workDir);
    else err << "verify-levels: the runs' reports and logs are kept in " << workDir << "\n";
    return exitCode;
}

int LevelVerifier::Verify(std::vector<Entry>& levels, const std::string& workDir, std::ostream& out, std::ostream& err) {
    std::vector<StrokeRetimer::Pace> paces = m_options.paces.empty() ? StrokeRetimer::SolutionPaces() : m_options.paces;
    std::vector<Job> jobs;
    for (size_t l = 0; l < levels.size(); ++l) {
        const Entry& level = levels[l];
        // A level without a solution gets no runs, not even for its bypasses, but still has a row
        // in the table below.
        if (!level.solution) continue;
        auto add = [&](const std::string& check, const std::string& pace, float units, const std::string& name, uint32_t seed) {
            jobs.push_back({l, {level.index, check, units, name}, pace, seed, {}});
        };
        // The recorded and no-trail runs are made once, the others once per pace and seed. With
        // three paces, three seeds and no bypasses that is 1 + 9 + 1 = 11 runs for a level.
        add("recorded", "recorded", 0, "", m_options.seed);
        for (const auto& pace : paces)
            for (uint32_t seed : Seeds()) add("pace", pace.name, pace.unitsPerFrame, "", seed);
        add("no-trail", "", 0, "", m_options.seed);
        for (const LevelBypass& bypass : level.bypasses)
            for (const auto& pace : StrokeRetimer::BypassPaces())
                for (uint32_t seed : Seeds()) add("bypass", pace.name, pace.unitsPerFrame, bypass.name, seed);
    }
    bool anySolution = std::any_of(levels.begin(), levels.end(), [](const Entry& e) { return e.solution.has_value(); });
    if (!anySolution) {
        err << "verify-levels: no authored level has a recorded solution under " << AssetRootOr(m_options.assetRoot)
            << "/Scenes\n";
        return 2;
    }
    RunAll(jobs, workDir);

    VerifyTable table(paces, Seeds().size(), m_options.allowMissing);
    for (const Entry& level : levels) {
        VerifyTable::Level row;
        row.index = level.index;
        row.scene = level.scene;
        row.authored = level.authored;
        row.hasSolution = level.solution.has_value();
        if (level.solution) row.pending = level.solution->pending;
        for (const LevelBypass& bypass : level.bypasses) row.bypasses.push_back({bypass.name, bypass.pending});
        // The results are picked in the order the jobs were added, so the rows do not depend on
        // which child finished first.
        for (const Job& job : jobs)
            if (levels[job.level].index == level.index)
                row.runs.push_back({job.run.check, job.pace, job.run.name, job.seed, job.result});
        table.Add(std::move(row));
    }
    return table.Print(out, err);
}

// The exit code can only rise on the way: 2 when a level's targets could not be listed, at least 1
// for an intended name that matches no target, and at the end the larger of that and the table's
// own code.
int LevelVerifier::Probe(std::vector<Entry>& levels, const std::string& workDir, std::ostream& out, std::ostream& err) {
    // 1. Each level's targets, from the level as built.
    std::vector<Job> lists;
    // Only the scene is needed here, so levels without a solution are probed as well.
    for (size_t l = 0; l < levels.size(); ++l)
        if (levels[l].authored) lists.push_back({l, {levels[l].index, "targets", 0, ""}, "", m_options.seed, {}});
    if (lists.empty()) {
        err << "verify-levels: no level of the catalogue is authored under " << AssetRootOr(m_options.assetRoot) << "/Scenes\n";
        return 2;
    }
    RunAll(lists, workDir);

    // 2. A straight trail to each at each probe pace.
    std::vector<Job> jobs;
    ProbeTable table(LevelProbe::Paces(), Seeds().size());
    int exitCode = 0;
    for (const Job& list : lists) {
        const Entry& level = levels[list.level];
        // The other levels are still probed after a failed listing. Without an error text the note
        // is printed, as for a level that did not become playable in time.
        if (list.result.contains("error") || !list.result.contains("targets")) {
            err << "verify-levels: " << level.scene << ": its targets could not be listed: "
                << list.result.value("error", list.result.value("note", std::string())) << "\n";
            exitCode = 2;
            continue;
        }
        for (const auto& target : list.result["targets"])
            for (const auto& pace : LevelProbe::Paces())
                for (uint32_t seed : Seeds())
                    jobs.push_back({list.level, {level.index, "probe", pace.unitsPerFrame, target["name"]}, pace.name, seed, {}});
    }
    RunAll(jobs, workDir);
    for (const Job& list : lists) {
        const Entry& level = levels[list.level];
        if (!list.result.contains("targets")) continue;
        std::vector<std::string> intended = level.solution ? level.solution->intendedStraightTrails : std::vector<std::string>();
        for (const auto& target : list.result["targets"]) {
            ProbeTable::Target row;
            row.index = level.index;
            row.scene = level.scene;
            row.name = target["name"];
            row.kind = target["kind"];
            auto listed = std::find(intended.begin(), intended.end(), row.name);
            row.intended = listed != intended.end();
            // Names that were found are struck off, so what remains after the loop matched no
            // target and is reported below as a mistake in the solution file.
            if (row.intended) intended.erase(listed);
            // The level is compared along with the name, because targets of different levels may
            // have the same path.
            for (const Job& job : jobs)
                if (job.level == list.level && job.run.name == row.name) row.runs.push_back({job.pace, job.seed, job.result});
            table.Add(std::move(row));
        }
        for (const std::string& name : intended) {
            err << "verify-levels: " << LevelSolution::FileFor(AssetRootOr(m_options.assetRoot), level.scene)
                << ": field 'intendedStraightTrails': '" << name << "' is not a hazard or an enemy of the level\n";
            exitCode = std::max(exitCode, 1);
        }
    }
    return std::max(exitCode, table.Print(out, err));
}
