#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Scores by placement (the board a score belongs to, such as a game mode): the current game's
// score, the best of this run (in memory only, kept per placement across switches) and the best
// ever (in the engine's stored settings under "bestScore" + placement, a plain integer).
// UpdateScores closes a game: strictly greater scores become the bests, and the score starts from
// 0 again without an announcement.
//
// Announcements: ScoreChanged with the new score after AddScore (also of 0) and after a SetScore
// that changes it; PlacementChanged after a switch. Main thread only.
class ScoreManager : public ZDCore::Utils::MonoSingleton<ScoreManager> {
public:
    using IntDelegate = ZDCore::Events::Event<int>;
    using BasicDelegate = ZDCore::Events::Event<>;

    // The placement until another is chosen (spelled so: it names stored entries).
    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* BEST_SCORE = "bestScore";

    static inline IntDelegate ScoreChanged;
    static inline BasicDelegate PlacementChanged;

    // The singleton's initialisation hook: loads the current placement's bests.
    void Init() override;

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }
    // This run's best per placement.
    const std::map<std::string, int>& SessionBests() const { return m_sessionScoreSave; }

    void AddScore(int addScore);
    void SetScore(int newScore);
    void UpdateScores();
    void ChangePlacement(const std::string& newPlacement);
    // The best ever of `placement`; of the current one when absent or equal to it.
    int GetBestScore(const std::optional<std::string>& placement = std::nullopt) const;

    static void SendScoreChangedEvent(int newValue) { ScoreChanged.Invoke(newValue); }
    static void SendPlacementChangedChangedEvent() { PlacementChanged.Invoke(); }

    static void Describe(engine::ComponentType<ScoreManager>&) {}

private:
    void InternalInit();
    static std::string BestScoreKey(const std::string& placement) { return BEST_SCORE + placement; }

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int> m_sessionScoreSave;
};

}  // namespace ZDGameplay
