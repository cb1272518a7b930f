#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

// Shows the ScoreManager's score, best score and best of the session, and on the game-over
// screen closes the game's score and marks new records.
//
// On its first frame it listens to PlacementChanged (set up again on a switch) and, on the game
// screen (GAME), to ScoreChanged (the score text follows); then it sets itself up, and again each
// time it is enabled after that. START and GAME show score 0 with the bests. GAMEOVER reads score
// S, best B and session best P, then: the best badge is on exactly for a new best (B < S, which
// also plays NewRecord), the session badge for a new session best that is not a new best
// (P < S), m_toDisableOnBest are on unless there is a new best and m_toDisableOnSessionBest
// unless S > P; the texts show S, B and P as read, and UpdateScores runs once, before the texts
// are set when m_useUpdatedRecords, else after. Each text is plain digits plus m_suffix; texts and
// badges that are not set are skipped.
class ScoreWidget : public engine::Component {
public:
    enum class TYPE { START = 0, GAME = 1, GAMEOVER = 2 };

    static void Register(engine::TypeRegistry& registry);

    void HandleScoreChanged(int score);
    void HandlePlacementChanged() { SetUp(); }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<ScoreWidget>& type);

private:
    void SetUp();
    void SetUpGameOver();
    void Show(engine::Ref<engine::Text>& text, int value);

    TYPE m_where = TYPE::GAME;
    bool m_tallyScore = true;  // carried, not used
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::Text> m_bestScore;
    engine::Ref<engine::Text> m_sessionBestScore;
    std::string m_suffix;
    bool m_tallyBests = true;  // carried, not used
    bool m_useUpdatedRecords = false;
    engine::Ref<engine::SceneObject> m_bestTag;
    engine::Ref<engine::SceneObject> m_dailyBestTag;
    std::vector<engine::Ref<engine::SceneObject>> m_toDisableOnBest;
    std::vector<engine::Ref<engine::SceneObject>> m_toDisableOnSessionBest;
    bool m_started = false;
};

}  // namespace ZDGameplay
