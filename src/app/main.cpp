/*
 * Turns the command line into option structs and picks one of three runs: the level verifier, a
 * headless game or a windowed game. Options that both game modes understand are parsed into the
 * headless struct and copied to the window's options once the mode is known. Parsing comes first,
 * then the quit signals, then the run itself inside one try block. Exceptions that reach that
 * block end as a line on standard error and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/CommandLineHelp.h"
#include "app/HeadlessRunner.h"
#include "app/LevelVerifier.h"
#include "app/RunReport.h"
#include "app/WindowRunner.h"
#include "platform/app/QuitSignals.h"
#include "platform/core/WallClock.h"

int main(int argc, char** argv) {
    CLI::App app{"Fuseline: pour the gunpowder, light the fuse, knock them down."};
    app.footer(CommandLineHelpFooter(DefaultDataFolderForHelp()));
    const std::string assetsHelp = std::string("asset folder (default: the repository's assets/, ") + FUSELINE_ASSET_DIR + ")";
    // Holds the options shared with window mode too: session, input, report and measure-from are
    // copied from here further down, so a new shared option needs a copy line there as well.
    HeadlessOptions headless;
    bool runHeadless = false;
    app.add_flag("--headless", runHeadless, "run without window, audio device or GPU at 60 frames per second");
    app.add_option("--frames", headless.frames, "frames to run headless")->check(CLI::PositiveNumber);
    app.add_option("--input", headless.inputFile, "input script for the headless run (JSON)");
    app.add_option("--report", headless.reportFile, "where to write the run's JSON report (headless: default standard output; window: when it closes)");
    app.add_option("--measure-from", headless.measureFrom, "the report's frame cost counts the frames from this one")
        ->check(CLI::PositiveNumber);
    app.add_option("--data-dir", headless.session.dataDirectory, "folder of the settings store (default: the data folder below)");
    app.add_option("--assets", headless.session.assetRoot, assetsHelp);
    app.add_option("--seed", headless.session.seed, "first seed of the shared random source");
    app.add_option("--clock-ms", headless.session.clockMs,
                   "wall clock at start-up, in milliseconds since 1970 (UTC); it then moves with the frames")
        ->check(CLI::Range(engine::WallClock::MIN_MILLS, engine::WallClock::MAX_MILLS));
    app.add_option("--scene", headless.session.startScene,
                   "start on this scene of the build list instead of the game (\"Showcase\": the toolkit showcase)");
    // Kept as text because the value may be a scene name or an index; it is resolved after
    // parsing, where a bad one can be reported.
    std::string startLevel;
    app.add_option("--level", startLevel,
                   "start on this level (a scene of the catalogue such as B01, or its zero-based index) as though "
                   "the progress counter held it; the stored progress changes only through play");
    WindowRunOptions window;
    app.add_option("--screenshot", window.screenshotFile, "window: write a PNG of one frame to this file, then stop");
    app.add_option("--screenshot-frame", window.screenshotFrame, "window: the frame (from 1) of --screenshot")->check(CLI::PositiveNumber);
    app.add_option("--record", window.recordFile,
                   "window: write what the player did to this file, as an input script for --headless --input");
    app.add_flag("--fullscreen", window.window.fullscreen, "window: start in fullscreen (F11 toggles)");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "window: its size in points, WxH (default 540x960 shrunk to fit the display)");
    LevelVerifierOptions verify;
    // hardware_concurrency may answer 0 when the number of cores is unknown; the max turns that
    // into one job.
    verify.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    SessionOptions verifyRun;
    VerifyRun verifyOne;
    CLI::App* verifyLevels = app.add_subcommand(
        "verify-levels", "play every authored level headless with its recorded solution at several paces, without a "
                         "trail and with its known bypasses; fail unless each ends as it must");
    verifyLevels->add_option("--assets", verify.assetRoot, assetsHelp);
    verifyLevels->add_option("--seed", verify.seed, "first seed of the shared random source of every run");
    verifyLevels->add_option("--seeds", verify.seeds, "seeds per pace (default 3)")->check(CLI::PositiveNumber);
    verifyLevels->add_option("--jobs", verify.jobs, "runs at a time (default: the number of cores)")->check(CLI::PositiveNumber);
    verifyLevels->add_option("--max-frames", verify.maxFrames, "frames a run may take to decide its level")->check(CLI::PositiveNumber);
    std::string verifyOnly;
    verifyLevels->add_option("--levels", verifyOnly, "only these levels: scenes of the catalogue or zero-based indexes, comma-separated (J05,B07 or 4,7)");
    std::string verifyPaces;
    verifyLevels->add_option("--paces", verifyPaces,
                             "the solution's paces instead of careful, typical and quick: names or floor units a frame, "
                             "comma-separated (careful,0.6)");
    verifyLevels->add_option("--work-dir", verify.workRoot,
                             "where the runs' reports and logs go (kept when a check fails; default: the temp folder)");
    verifyLevels->add_flag("--allow-missing", verify.allowMissing, "a level of the catalogue without a scene is listed, not an error");
    verifyLevels->add_flag("--probe", verify.probe,
                           "instead: a straight trail from beside the detonator to every hazard and enemy, at 0.3, 1.0 "
                           "and 2.5 units a frame; list what wins");
    // One run of the check, as the verifier starts it in a process of its own.
    verifyLevels->add_option("--level-index", verifyOne.index, "")->group("");
    // The empty group name keeps an option out of the help text while it still parses.
    verifyLevels->add_option("--check", verifyOne.check, "")->group("");
    verifyLevels->add_option("--units-per-frame", verifyOne.unitsPerFrame, "")->group("");
    verifyLevels->add_option("--name", verifyOne.name, "")->group("");
    verifyLevels->add_option("--data-dir", verifyRun.dataDirectory, "")->group("");
    // The macro returns from main by itself after a parse error or a help request, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);
    // Before any window: a kill, Ctrl+C or a closed session quits as the quit event does.
    engine::QuitSignals::Install();

    try {
        // A subcommand converts to true when it was given on the command line.
        if (*verifyLevels) {
            // Only a process started for a single run carries --level-index; a negative index
            // therefore means this is the process that plans and starts the runs.
            if (verifyOne.index < 0) {
                // Tracks which option is being read, so that the handler, which serves both, can
                // name the one at fault.
                const char* option = "--levels";
                try {
                    std::stringstream names(verifyOnly);
                    // Splits at commas and skips empty pieces: "J05,,B07" gives two levels, and an
                    // absent --levels leaves the list empty.
                    for (std::string name; std::getline(names, name, ',');)
                        if (!name.empty()) verify.only.push_back(GameSession::ResolveLevel(name));
                    option = "--paces";
                    verify.paces = LevelVerifier::ParsePaces(verifyPaces);
                } catch (const std::invalid_argument& e) {
                    std::fprintf(stderr, "verify-levels: %s: %s\n", option, e.what());
                    return 2;  // as for any check that cannot be made
                }
                // The link resolves to the running binary, so the runs use this same program
                // whatever the working directory or argv[0]. It relies on Linux's /proc.
                verify.executable = std::filesystem::read_symlink("/proc/self/exe").string();
                return LevelVerifier(verify).Run(std::cout, std::cerr);
            }
            // Asset folder, seed and frame limit use the same options in both roles, so the single
            // run takes them from the verifier's struct.
            verifyRun.assetRoot = verify.assetRoot;
            verifyRun.seed = verify.seed;
            // dump() without an indent puts the whole result on one line of standard output.
            std::cout << LevelVerifier::RunOne(verifyRun, verifyOne, verify.maxFrames).dump() << "\n";
            return 0;
        }
        // Resolved before the modes part, so both get the level. An unknown level throws and ends
        // in the handler below with exit code 1.
        if (!startLevel.empty()) headless.session.startLevel = GameSession::ResolveLevel(startLevel);
        // The other window-only options are simply unused in a headless run; this one stops it,
        // since no recording would be made.
        if (runHeadless && !window.recordFile.empty()) throw std::invalid_argument("--record needs the window, not --headless");
        if (!runHeadless) {
            // Skipped when the option is absent, which leaves the window's default size in place.
            if (!windowSize.empty()) window.window.ParseSize(windowSize);
            window.session = headless.session;
            // Copied only when the user gave it: the headless default would otherwise end the
            // window run early, whereas the window's own default of 0 runs until closed.
            if (app.get_option("--frames")->count() > 0) window.frames = headless.frames;
            window.inputFile = headless.inputFile;
            window.reportFile = headless.reportFile;
            window.measureFrom = headless.measureFrom;
            return WindowRunner(window).Run();
        }
        HeadlessRunner runner(headless);
        auto report = runner.Run();
        // With --report the result goes to that file and standard output stays free of it.
        if (headless.reportFile.empty()) std::cout << RunReport::Text(report) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuseline: %s\n", e.what());
        return 1;
    }
}
