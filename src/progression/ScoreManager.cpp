/*
 * Tracks the running score of one placement next to its session best and its stored best.
 * InternalInit loads those numbers at start-up and again after each switch of placement, while
 * AddScore and SetScore touch only the running score. The bests move in UpdateScores alone, so it
 * has to run before ChangePlacement if the current score is to count.
 */
#include "progression/ScoreManager.h"

#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "progression/EconomyReport.h"

namespace ZDGameplay {

namespace {

// Sums that would overflow 32 bits wrap around, as scores did before, instead of being undefined.
int WrappingSum(int a, int b) {
    // For example, 2147483647 + 1 gives -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

}  // namespace

void ScoreManager::Init() {
    EconomyReport::AddScoresSection(GetWorld());
    InternalInit();
}

void ScoreManager::InternalInit() {
    m_score = 0;
    auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session == m_sessionScoreSave.end() ? 0 : session->second;
    m_bestScore = GetWorld().Settings().GetInt(BestScoreKey(m_scorePlacement), 0);
}

void ScoreManager::AddScore(int addScore) {
    m_score = WrappingSum(m_score, addScore);
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::UpdateScores() {
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        GetWorld().Settings().SetInt(BestScoreKey(m_scorePlacement), m_bestScore);
    }
    // Tested apart from the stored best: with a best of 100 and a session best of 0, a score of 80
    // raises only the session best.
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_bestSessionScore;
    }
    m_score = 0;
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    m_scorePlacement = newPlacement;
    // Reads m_scorePlacement, so the new name must be assigned first.
    InternalInit();
    SendPlacementChangedChangedEvent();
}

int ScoreManager::GetBestScore(const std::optional<std::string>& placement) const {
    if (!placement || *placement == m_scorePlacement) return m_bestScore;
    return GetWorld().Settings().GetInt(BestScoreKey(*placement), 0);
}

}  // namespace ZDGameplay
