/*
 * Runs a clock up or down in frame time, shows it in a label and fires actions at configured
 * seconds. StartTimer and StartCountDown set the direction; OnUpdate moves m_timer, then passes
 * the same whole second to ShowTime and CheckActions.
 */
#include "ui/TimerWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"
#include "platform/text/NumberFormat.h"

namespace ZDGameplay {

void TimerWidget::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<Format>("TimerWidget.Format", {{"MINUTES_SECONDS", Format::MINUTES_SECONDS},
                                                        {"SECONDS", Format::SECONDS},
                                                        {"SECONDS_PLUS_1", Format::SECONDS_PLUS_1}});
    registry.Register<TimerWidget>("TimerWidget");
}

void TimerWidget::OnCreate() {
    // Largest time first, the order in which a falling clock reaches them; CheckActions looks only
    // at the front. Equal times keep their configured order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::StartTimer() {
    m_timer = 0;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    m_timer = m_time = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset() { m_timer = m_countDown ? 0 : m_time; }

void TimerWidget::OnUpdate() {
    if (!m_running) return;
    float delta = GetWorld().GetTime().DeltaTime();
    if (!m_countDown) {
        m_timer += delta;
    } else {
        m_timer -= delta;
        if (m_timer <= 0) {
            // Cleared before the callback, so a restart made inside it is not undone.
            m_running = false;
            m_timer = 0;
            // The callback may start the timer again; the frame goes on with its clock.
            if (m_countDownFinishedCallback) {
                // Calls a copy, because a callback that calls StartCountDown replaces the member
                // while it is still running.
                std::function<void()> callback = m_countDownFinishedCallback;
                callback();
            }
        }
    }
    int wholeSeconds = static_cast<int>(std::floor(m_timer));
    ShowTime(wholeSeconds);
    CheckActions(wholeSeconds);
}

void TimerWidget::ShowTime(int wholeSeconds) {
    engine::Text* text = m_display.Get();
    if (!text) return;
    switch (m_displayFormat) {
        case Format::SECONDS: text->SetText(std::to_string(wholeSeconds)); break;
        case Format::SECONDS_PLUS_1: text->SetText(std::to_string(wholeSeconds + 1)); break;
        case Format::MINUTES_SECONDS: {
            const engine::Culture culture = engine::Culture::Current();
            // At 75.4 seconds this gives 1 minute and, below, 15 seconds, shown as "01:15".
            int64_t minutes = static_cast<int64_t>(std::floor(m_timer / 60.0f));
            // The extra + 60 keeps the remainder within 0 to 59 for a negative clock: -5 gives 55.
            int64_t seconds = ((wholeSeconds % 60) + 60) % 60;
            text->SetText(engine::NumberFormat::Format(minutes, "00", culture) + ":" +
                          engine::NumberFormat::Format(seconds, "00", culture));
            break;
        }
    }
}

void TimerWidget::CheckActions(int wholeSeconds) {
    // Acts once per change of the whole second, not once per frame, and fires at most one action
    // each time. Two actions set for 5 therefore fire at 5 and at 4.
    if (m_timeActions.empty() || wholeSeconds == m_lastSecond) return;
    if (wholeSeconds <= m_timeActions.front().time) {
        // Stored before Invoke, so whatever the action runs can already read it.
        s_actionTime = wholeSeconds;
        // Taken off the list before it runs, so that an action that restarts the timer sees the
        // list as it will be.
        TimeAction fired = std::move(m_timeActions.front());
        m_timeActions.erase(m_timeActions.begin());
        fired.action.Invoke();
    }
    m_lastSecond = wholeSeconds;
}

void TimerWidget::Describe(engine::ComponentType<TimerWidget>& type) {
    // The operation "StartCountDown" is bound to StartCountDownFor, not to the method of that
    // name, which also takes a callback.
    type.Field("m_display", &TimerWidget::m_display)
        .Field("m_displayFormat", &TimerWidget::m_displayFormat)
        .Field("m_timeActions", &TimerWidget::m_timeActions)
        .Operation("StartTimer", &TimerWidget::StartTimer)
        .Operation("StartCountDown", &TimerWidget::StartCountDownFor)
        .Operation("PauseTimer", &TimerWidget::PauseTimer)
        .Operation("ResumeTimer", &TimerWidget::ResumeTimer)
        .Operation("AddTime", &TimerWidget::AddTime)
        .Operation("Reset", &TimerWidget::Reset);
}

}  // namespace ZDGameplay
