#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/LevelSolution.h"

namespace engine {
class World;
}

// Plays authored levels in a running game (a GameSession that has started, or a test's World with
// the game's managers), at a fixed 1/60 s a frame, the way the headless runner does: it brings the
// game to a level, plays the level's recorded solution or the "no trail" check, and reports how
// the level ended. It reads the game through its managers and the gameplay event log; the input is
// the player's, through the pointer.
class LevelPlayer {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    struct Outcome {
        bool won = false;          // LevelComplete was raised
        bool lost = false;         // GameOver was raised
        int frames = 0;            // from the first playable frame to the first of the two, or to the end
        int grains = 0;            // poured by then
        bool screenShown = false;  // the level-complete (won) or game-over (lost) screen followed
        int allowance = 0;         // the level's grain allowance
        double frameMedianMs = 0;  // wall-clock cost of the play's frames (the World's tick)
        double frameP99Ms = 0;
        std::string note;          // what went wrong, when something did
    };

    explicit LevelPlayer(engine::World& world) : m_world(world) {}

    // Runs frames until level `index` is playable: its chunk scene built, the game screen on top
    // and pouring on. When another level is current, sets the progress counter to `index` and asks
    // the game manager for a clean, as a retry would. False when that takes more than `maxFrames`.
    bool GoToLevel(int index, int maxFrames);
    // From a playable level: the events (frames counted from now), then frames until the level is
    // decided (and its result screen shown) or `maxFrames` have passed.
    Outcome Play(const InputScript& events, int maxFrames);
    Outcome PlaySolution(const LevelSolution& solution, int maxFrames) { return Play(solution.events, maxFrames); }
    // From a playable level: a press and release of the detonator with nothing poured (which must
    // decide nothing), then the whole allowance poured along the solution's waste path, away from
    // the detonator, and one more firing where the level's tutorial would otherwise hold the verdict
    // back, or grains lying at the detonator's foot make it show its hint instead; then frames until
    // the level is decided or `maxFrames` have passed.
    Outcome PlayNoTrail(const LevelSolution& solution, int maxFrames);

    // One frame: the scripted input due now, then the World's tick.
    void Frame();
    int FrameCount() const { return m_frame; }
    // Whether level `index` is built, the game screen is on top and pouring is on.
    bool Playable(int index) const;

private:
    size_t EventMark() const;
    // The first "LevelComplete" or "GameOver" since `mark`; fills the outcome's flags.
    bool Decided(size_t mark, Outcome& outcome) const;
    void RunUntilDecided(size_t mark, int start, int maxFrames, Outcome& outcome);
    void TapDetonator(int holdFrames);
    int Poured() const;

    engine::World& m_world;
    int m_frame = 0;
    InputScript m_script;
    std::vector<double> m_frameCosts;  // milliseconds, from the start of the current play
};
