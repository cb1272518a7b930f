/*
 * Tracks a running score against two bests for the current placement. AddScore and SetScore change
 * only the running score; UpdateScores compares it with both bests and then clears it.
 * ChangePlacement reloads the state through InternalInit, so a game in progress has to be closed
 * with UpdateScores first if its score is to count.
 */
#include "progression/ScoreManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/SaveData/CheckedSettings.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "progression/EconomyReport.h"

namespace ZDGameplay {

namespace {

// Sums stop at the ends of the int range rather than overflow.
int SaturatingSum(int a, int b) {
    // Widening one operand makes the addition 64-bit, so it cannot overflow before the clamp:
    // 2147483600 + 100 gives 2147483700, held at 2147483647.
    int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int StoredBest(engine::SettingsStore& settings, const std::string& key) {
    return ZDCore::SaveData::CheckedSettings::Int(settings, key, 0, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max(), 0, "score manager");
}

}  // namespace

void ScoreManager::Init() {
    EconomyReport::AddScoresSection(GetWorld());
    InternalInit();
}

void ScoreManager::InternalInit() {
    m_score = 0;
    // Looked up with find rather than [], so that visiting a placement adds no entry to
    // SessionBests.
    auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session == m_sessionScoreSave.end() ? 0 : session->second;
    m_bestScore = StoredBest(GetWorld().Settings(), BestScoreKey(m_scorePlacement));
}

void ScoreManager::AddScore(int addScore) {
    m_score = SaturatingSum(m_score, addScore);
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::UpdateScores() {
    // The two bests are judged separately: a score of 120 against a best of 200 and a session best
    // of 80 replaces only the session best. With both at 0, a negative score changes neither.
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        GetWorld().Settings().SetInt(BestScoreKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_bestSessionScore;
    }
    m_score = 0;
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    // Set before InternalInit, which uses it to find both bests.
    m_scorePlacement = newPlacement;
    InternalInit();
    SendPlacementChangedChangedEvent();
}

int ScoreManager::GetBestScore(const std::optional<std::string>& placement) const {
    // The current placement is answered from memory, others from the store; a running score is not
    // included before UpdateScores.
    if (!placement || *placement == m_scorePlacement) return m_bestScore;
    return StoredBest(GetWorld().Settings(), BestScoreKey(*placement));
}

}  // namespace ZDGameplay
