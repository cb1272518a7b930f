/*
 * Drives an experience bar and two level labels from the experience manager. Creation subscribes
 * to its events, reads the current state through Init and starts a routine that moves the shown
 * fill (m_followValue) towards the target (m_value). SetValue changes the target, while a level-up
 * runs Init again and jumps straight to the new state.
 */
#include "ui/ExperienceWidget.h"

#include "platform/core/Log.h"
#include "progression/ExperienceManager.h"
#include "ui/CountingSteps.h"

namespace ZDGameplay {

void ExperienceWidget::OnCreate() {
    // Has to precede StartCounting, because NextFill divides by the speed without checking it.
    if (m_valueInterpSpeed < 1) {
        engine::Log::Error("ExperienceWidget: m_valueInterpSpeed must be at least 1, is " +
                               std::to_string(m_valueInterpSpeed) + "; counting as 1",
                           &GetSceneObject());
        m_valueInterpSpeed = 1;
    }
    ExperienceManager::XPChanged.Subscribe(this, &ExperienceWidget::HandleXPChanged);
    ExperienceManager::LevelUp.Subscribe(this, &ExperienceWidget::HandleLevelUp);
    Init();
    StartCounting();
}

void ExperienceWidget::OnEnable() {
    // Hiding the object stopped the routine; it runs for the widget's whole life.
    if (m_counts) StartCounting();
}

void ExperienceWidget::OnDestroyed() {
    ExperienceManager::XPChanged.Unsubscribe(this, &ExperienceWidget::HandleXPChanged);
    ExperienceManager::LevelUp.Unsubscribe(this, &ExperienceWidget::HandleLevelUp);
}

void ExperienceWidget::Init() {
    const ExperienceManager* manager = ExperienceManager::Instance();
    int level = manager->Level();
    // The labels count from one: manager level 0 shows 1 here and 2 as the next level.
    if (engine::Text* text = m_levelText.Get()) text->SetText(Label(level + 1));
    if (engine::Text* text = m_nextLevelText.Get()) text->SetText(Label(level + 2));
    // Setting both values makes the bar jump, so after a level-up it does not count on from the
    // previous level's fill.
    m_value = m_followValue = manager->CurrentXPNormalized();
    ShowFill();
}

std::string ExperienceWidget::Label(int levelNumber) const {
    // Both spaces are added whatever the prefix and suffix hold.
    return m_prefix + " " + std::to_string(levelNumber) + " " + m_suffix;
}

// The arguments are not needed because Init reads the manager afresh, which relies on the manager
// having updated its level before it raises the event.
void ExperienceWidget::HandleLevelUp(int /*level*/, int /*reward*/) { Init(); }

void ExperienceWidget::SetValue(float newValue, bool animate) {
    // Fills are floats, so a target that differs only by rounding is not treated as new and leaves
    // a count under way undisturbed.
    if (!animate) m_followValue = newValue;
    else if (!CountingSteps::Approximately(newValue, m_value)) m_followValue = m_value;
    m_value = newValue;
    ShowFill();
}

void ExperienceWidget::StartCounting() {
    m_counts = true;
    // Stops the earlier loop first, so that showing the object again does not leave two of them
    // advancing the bar.
    StopRoutine(m_counting);
    m_counting = StartRoutine(Count());
}

engine::Routine ExperienceWidget::Count() {
    for (;;) {
        // From 0.2 towards 0.6 at speed 4 the step is 0.1, giving 0.3, unless m_stepValue is
        // larger. At the target this returns the target, so the loop can keep running idle.
        m_followValue = CountingSteps::NextFill(m_followValue, m_value, m_valueInterpSpeed, m_stepValue);
        ShowFill();
        co_await engine::WaitForSeconds{m_valueDelay};
    }
}

void ExperienceWidget::ShowFill() {
    if (engine::Image* image = m_progressImage.Get()) image->SetFillAmount(m_followValue);
}

void ExperienceWidget::Describe(engine::ComponentType<ExperienceWidget>& type) {
    type.Field("m_levelText", &ExperienceWidget::m_levelText)
        .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
        .Field("m_progressImage", &ExperienceWidget::m_progressImage)
        .Field("m_suffix", &ExperienceWidget::m_suffix)
        .Field("m_prefix", &ExperienceWidget::m_prefix)
        .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
        .Field("m_stepValue", &ExperienceWidget::m_stepValue)
        .Field("m_started", &ExperienceWidget::m_started);
}

}  // namespace ZDGameplay
