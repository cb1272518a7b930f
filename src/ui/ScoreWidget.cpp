/*
 * Fills score texts and record badges from the ScoreManager singleton. OnFirstFrame subscribes and
 * sets up, OnEnable repeats the set-up once that has happened, and OnDestroyed drops the
 * subscriptions. SetUp branches on m_where: the game-over path compares the finished score with
 * the records around a call to UpdateScores, while the other path just displays values.
 */
#include "ui/ScoreWidget.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Umbrella.h"
#include "progression/ScoreManager.h"

namespace ZDGameplay {

namespace {

void PlayNewRecord() {
    ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
    if (auto list = audio.GetAudioSoundList())
        audio.PlaySFX(list->NewRecord, 0, true, false, {}, ZDCore::Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
}

void SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ScoreWidget::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<TYPE>("ScoreWidget.TYPE", {{"START", TYPE::START}, {"GAME", TYPE::GAME}, {"GAMEOVER", TYPE::GAMEOVER}});
    registry.Register<ScoreWidget>("ScoreWidget");
}

void ScoreWidget::OnFirstFrame() {
    if (m_where == TYPE::GAME) ScoreManager::ScoreChanged.Subscribe(this, &ScoreWidget::HandleScoreChanged);
    ScoreManager::PlacementChanged.Subscribe(this, &ScoreWidget::HandlePlacementChanged);
    SetUp();
    // Set last, so an OnEnable that comes before the first frame does nothing; otherwise a
    // GAMEOVER widget could run UpdateScores twice on opening.
    m_started = true;
}

void ScoreWidget::OnEnable() {
    if (m_started) SetUp();
}

void ScoreWidget::OnDestroyed() {
    ScoreManager::ScoreChanged.Unsubscribe(this, &ScoreWidget::HandleScoreChanged);
    ScoreManager::PlacementChanged.Unsubscribe(this, &ScoreWidget::HandlePlacementChanged);
}

void ScoreWidget::HandleScoreChanged(int score) { Show(m_score, score); }

void ScoreWidget::SetUp() {
    if (m_where == TYPE::GAMEOVER) {
        SetUpGameOver();
        return;
    }
    const ScoreManager* manager = ScoreManager::Instance();
    // Starts from 0 instead of the manager's current score; on the GAME screen the next
    // ScoreChanged replaces it.
    Show(m_score, 0);
    Show(m_bestScore, manager->BestScore());
    Show(m_sessionBestScore, manager->BestSessionScore());
}

void ScoreWidget::SetUpGameOver() {
    ScoreManager* manager = ScoreManager::Instance();
    // All three values are copied before UpdateScores runs, so the comparisons and texts below
    // don't depend on when it is called.
    int score = manager->Score();
    int best = manager->BestScore();
    int sessionBest = manager->BestSessionScore();
    // Strict comparison: equalling the best is not a new record.
    bool newBest = best < score;
    if (m_bestTag) {
        m_bestTag->SetActive(newBest);
        // The sound depends on the badge, so a widget without m_bestTag stays silent even on a new
        // best.
        if (newBest) PlayNewRecord();
    }
    // With score 90, best 100 and session best 80, this badge shows. With score 120 it gives way
    // to the best badge, yet m_toDisableOnSessionBest is switched off in both cases.
    SetActive(m_dailyBestTag, sessionBest < score && !newBest);
    for (auto& object : m_toDisableOnBest) SetActive(object, !newBest);
    for (auto& object : m_toDisableOnSessionBest) SetActive(object, score <= sessionBest);
    if (m_useUpdatedRecords) manager->UpdateScores();
    Show(m_score, score);
    Show(m_bestScore, best);
    Show(m_sessionBestScore, sessionBest);
    if (!m_useUpdatedRecords) manager->UpdateScores();
}

void ScoreWidget::Show(engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(value) + m_suffix);
}

void ScoreWidget::Describe(engine::ComponentType<ScoreWidget>& type) {
    type.Field("m_where", &ScoreWidget::m_where)
        .Field("m_tallyScore", &ScoreWidget::m_tallyScore)
        .Field("m_score", &ScoreWidget::m_score)
        .Field("m_bestScore", &ScoreWidget::m_bestScore)
        .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
        .Field("m_suffix", &ScoreWidget::m_suffix)
        .Field("m_tallyBests", &ScoreWidget::m_tallyBests)
        .Field("m_useUpdatedRecords", &ScoreWidget::m_useUpdatedRecords)
        .Field("m_bestTag", &ScoreWidget::m_bestTag)
        .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
        .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
        .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest);
}

}  // namespace ZDGameplay
