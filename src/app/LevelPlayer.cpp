/*
 * Drives the game frame by frame through one growing input script and judges the end of a level
 * from the gameplay event log. Input is queued in m_script at absolute frame numbers, and Frame
 * applies it when the counter gets there. Play and PlayNoTrail first mark the log's length, so
 * that Decided sees only what was logged since; RunUntilDecided then fills the Outcome. Both count
 * on a level that is already playable, which GoToLevel brings about, and do not check it
 * themselves.
 */
#include "app/LevelPlayer.h"

#include <algorithm>
#include <chrono>

#include "level/Chunks.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "play/Level.h"
#include "play/gunpowder/Detonator.h"
#include "platform/scene/World.h"
#include "progression/GameProgressManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace {
// At 60 frames a second 150 frames are 2.5 s and 240 frames are 4 s, so both waits outlast the
// delay they cover by at least a second.
constexpr int SCREEN_WAIT_FRAMES = 150;   // a result screen follows its event after 1 s
constexpr int QUIET_FIRING_FRAMES = 240;  // a firing's verdict comes 3 s (real time) after it
constexpr int WASTE_POUR_FRAMES = 1200;   // enough to pour any allowance at 30 grains a frame

std::string TopScreen(engine::World& world) {
    auto* screens = world.FindComponent<ZDUserInterface::ScreenManager>(true);
    ZDUserInterface::Screen* top = screens ? screens->GetCurrentScreen() : nullptr;
    return top ? top->TemplateName() : "";
}

Level* LevelOfScene(engine::World& world, const std::string& scene) {
    for (Level* level : world.FindComponents<Level>())
        if (level->GetTransform().Root()->GetSceneObject().Name() == scene) return level;
    return nullptr;
}

// An index outside the list gives an empty name, which Playable reads as "not playable".
std::string SceneOfIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Chunks::SimpleLevels.size())) return "";
    return Chunks::SimpleLevels[static_cast<size_t>(index)];
}
}  // namespace

// The counter goes up first, so an event queued for m_frame + 1 is applied by the very next call.
// Only the tick is timed, not the script's work.
void LevelPlayer::Frame() {
    ++m_frame;
    m_script.Apply(m_frame, m_world);
    auto begin = std::chrono::steady_clock::now();
    m_world.Tick(FRAME_SECONDS);
    m_frameCosts.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
}

// The progress counter and the built scene must agree: an old scene still standing after the
// counter has moved on does not count as playable.
bool LevelPlayer::Playable(int index) const {
    if (!m_world.FindComponent<GameManager>(true)) return false;
    if (ZDGameplay::GameProgressManager::CurrentLevel() != index) return false;
    std::string scene = SceneOfIndex(index);
    return !scene.empty() && LevelOfScene(m_world, scene) && TopScreen(m_world) == "GameScreen" &&
           GameplayEventLog::InputEnabled();
}

// Playable is asked before each frame, so a level that is ready at once costs no frame.
bool LevelPlayer::GoToLevel(int index, int maxFrames) {
    bool asked = false;
    for (int f = 0; f <= maxFrames; ++f) {
        if (Playable(index)) return true;
        // Another level is up and running: move the counter and rebuild, as a retry does.
        if (!asked && m_world.FindComponent<GameManager>(true)) {
            int current = ZDGameplay::GameProgressManager::CurrentLevel();
            // The switch waits until the current level is itself playable, and `asked` keeps it to
            // a single request; after that the loop only runs frames and looks.
            if (current != index && Playable(current)) {
                // The counter moves before the clean, so whatever the clean sets off already finds
                // the new index.
                ZDGameplay::GameProgressManager::Instance()->OverrideLevel(index);
                GameManager::Instance()->CleanScenario();
                asked = true;
            }
        }
        Frame();
    }
    return false;
}

size_t LevelPlayer::EventMark() const {
    GameplayEventLog* log = GameplayEventLog::Current();
    return log ? log->Entries().size() : 0;
}

// Reads on past the first verdict and only sets flags, never clears them. Both can therefore come
// out true when a win and a loss lie after the mark.
bool LevelPlayer::Decided(size_t mark, Outcome& outcome) const {
    GameplayEventLog* log = GameplayEventLog::Current();
    if (!log) return false;
    const auto& entries = log->Entries();
    for (size_t i = mark; i < entries.size(); ++i) {
        outcome.won = outcome.won || entries[i].event == "LevelComplete";
        outcome.lost = outcome.lost || entries[i].event == "GameOver";
    }
    return outcome.won || outcome.lost;
}

int LevelPlayer::Poured() const {
    GameManager* manager = m_world.FindComponent<GameManager>(true);
    return manager ? manager->SpawnedGunpowder() : 0;
}

// The limit counts from `start`, not from this call: with maxFrames 2000 and 1500 frames already
// run by PlayNoTrail, at most 500 are left for the verdict.
void LevelPlayer::RunUntilDecided(size_t mark, int start, int maxFrames, Outcome& outcome) {
    while (m_frame - start < maxFrames && !Decided(mark, outcome)) Frame();
    // Taken before the wait for the result screen, so the frames of that wait are not counted.
    outcome.frames = m_frame - start;
    outcome.grains = Poured();
    GameManager* manager = m_world.FindComponent<GameManager>(true);
    outcome.allowance = manager ? manager->MaxGunpowder() : 0;
    std::vector<double> costs = m_frameCosts;
    if (!costs.empty()) {
        std::sort(costs.begin(), costs.end());
        // With 200 costs the median is read at index 100 and the 99th percentile at 198, the
        // second largest. The costs are sorted in a copy, which leaves m_frameCosts in frame
        // order.
        outcome.frameMedianMs = costs[costs.size() / 2];
        outcome.frameP99Ms = costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    }
    if (!outcome.won && !outcome.lost) {
        outcome.note = "undecided after " + std::to_string(maxFrames) + " frames";
        return;
    }
    const char* screen = outcome.won ? "LevelCompleteScreen" : "GameOverScreen";
    for (int f = 0; f < SCREEN_WAIT_FRAMES && !outcome.screenShown; ++f) {
        Frame();
        outcome.screenShown = TopScreen(m_world) == screen;
    }
    if (outcome.screenShown) return;
    // Say what came instead: a win after the loss, or the other screen.
    Outcome after;
    // A fresh Outcome keeps the verdict as it stood at the decision, while this scan also takes in
    // what was logged during the wait.
    Decided(mark, after);
    std::string top = TopScreen(m_world);
    outcome.note = std::string("no ") + screen + " after the decision (" + (top.empty() ? "no screen" : top) + " on top";
    if (after.won && after.lost) outcome.note += "; the level was both won and lost";
    outcome.note += ")";
}

LevelPlayer::Outcome LevelPlayer::Play(const InputScript& events, int maxFrames) {
    Outcome outcome;
    int start = m_frame;
    // Mark and start are taken before any frame runs; a verdict logged by an earlier play lies
    // before the mark and is not seen.
    size_t mark = EventMark();
    m_frameCosts.clear();
    // Shifts the script to the present: with m_frame at 500, its event for frame 1 lands on 501,
    // the next frame to run.
    m_script.Append(events, start);
    RunUntilDecided(mark, start, maxFrames, outcome);
    return outcome;
}

// Only queues the press and the release; the caller has to run the frames. Without a handle it
// aims one unit above the detonator's origin, and without a detonator it queues nothing.
void LevelPlayer::TapDetonator(int holdFrames) {
    Detonator* detonator = m_world.FindComponent<Detonator>();
    if (!detonator) return;
    engine::Transform* handle = detonator->GetTransform().Find("Plunger/Handle");
    engine::Vector3 point = handle ? handle->Position() : detonator->GetTransform().Position() + engine::Vector3{0, 1, 0};
    m_script.Add(InputScript::Event::AtWorld(m_frame + 1, InputScript::Type::Down, point));
    m_script.Add(InputScript::Event::AtWorld(m_frame + 1 + holdFrames, InputScript::Type::Up, point));
}

// The waste path must have at least two points, as the pour starts at the first and moves on to
// the second. One mark serves all three steps, so a verdict in any of them counts.
LevelPlayer::Outcome LevelPlayer::PlayNoTrail(const LevelSolution& solution, int maxFrames) {
    Outcome outcome;
    int start = m_frame;
    size_t mark = EventMark();
    m_frameCosts.clear();

    // 1. A firing with nothing poured decides nothing, and pouring comes back on.
    TapDetonator(6);
    for (int f = 0; f < QUIET_FIRING_FRAMES; ++f) Frame();
    if (Decided(mark, outcome)) {
        outcome.frames = m_frame - start;
        outcome.note = "a firing without a trail decided the level";
        return outcome;
    }
    if (!GameplayEventLog::InputEnabled()) {
        outcome.note = "pouring stayed off after a firing without a trail";
        return outcome;
    }

    // 2. The whole allowance, poured back and forth away from the detonator.
    GameManager* manager = m_world.FindComponent<GameManager>(true);
    const auto& path = solution.wastePath;
    m_script.Add(InputScript::Event::AtWorld(m_frame + 1, InputScript::Type::Down, path[0]));
    Frame();
    size_t next = 1;
    // Pouring goes on until the count has passed the allowance, not just reached it; the frame
    // limit ends the loop when the count never gets that far.
    for (int f = 0; f < WASTE_POUR_FRAMES && manager && manager->SpawnedGunpowder() <= manager->MaxGunpowder(); ++f) {
        m_script.Add(InputScript::Event::AtWorld(m_frame + 1, InputScript::Type::Move, path[next]));
        // Wraps around at the end: three points are visited as 1, 2, 0, 1 and so on.
        next = (next + 1) % path.size();
        Frame();
    }
    m_script.Add(InputScript::Event::AtWorld(m_frame + 1, InputScript::Type::Up, path[next]));
    Frame();

    // 3. The verdict comes now when nothing touches the detonator. A tutorial that is not
    // complete keeps the spawner from asking at all: then a firing brings it, 3 s on.
    for (int f = 0; f < 30 && !Decided(mark, outcome); ++f) Frame();
    // The tap is only queued here; RunUntilDecided runs the frames that carry it out.
    if (!Decided(mark, outcome)) TapDetonator(6);
    RunUntilDecided(mark, start, maxFrames, outcome);
    return outcome;
}
