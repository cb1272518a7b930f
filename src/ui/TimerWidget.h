#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

// A count-up or count-down clock in game seconds, shown in a text and firing configured actions
// at given whole seconds.
//
// Each frame while running the clock moves by the frame time; a count-down that reaches 0 stops
// at 0 and calls its finished callback (which may start the timer again). The display shows n,
// the clock rounded down to whole seconds: SECONDS n, SECONDS_PLUS_1 n + 1, MINUTES_SECONDS
// "mm:ss" (75.4 s is 01:15). Actions are kept largest time first; when n changes and is at most
// the first action's time, that action fires (ActionTime becomes n) and is dropped, at most one a
// frame. So on a count-down each fires as the clock passes its second, and on a count-up the
// first fires at once.
//
// Configured fields: m_display (optional), m_displayFormat, m_timeActions ({"time", "action"}).
// Operations for buttons: StartTimer, StartCountDown (seconds), PauseTimer, ResumeTimer, AddTime
// (seconds), Reset.
class TimerWidget : public engine::Component {
public:
    enum class Format { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    struct TimeAction {
        int time = 0;
        engine::ActionList action;

        static void Describe(engine::FieldSet<TimeAction>& f) {
            f.Field("time", &TimeAction::time).Field("action", &TimeAction::action);
        }
    };

    static void Register(engine::TypeRegistry& registry);
    // The whole second at which the last action fired.
    static int ActionTime() { return s_actionTime; }

    void SetDisplay(engine::Text* text) { m_display = text; }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    // From 0, counting up.
    void StartTimer();
    // From `seconds`, counting down; `callback` runs when the clock reaches 0.
    void StartCountDown(float seconds, std::function<void()> callback);
    void PauseTimer() { m_running = false; }
    void ResumeTimer() { m_running = true; }
    // Adds to the clock whichever way it counts (negative: takes away).
    void AddTime(float seconds) { m_timer += seconds; }
    // A count-down's clock back to 0; a count-up's to the last count-down's start value.
    void Reset();
    // The actions still to fire, largest time first.
    const std::vector<TimeAction>& TimeActions() const { return m_timeActions; }

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::ComponentType<TimerWidget>& type);

private:
    void StartCountDownFor(float seconds) { StartCountDown(seconds, {}); }
    void ShowTime(int wholeSeconds);
    void CheckActions(int wholeSeconds);

    engine::Ref<engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_timer = 0;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0;
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
    static inline int s_actionTime = 0;
};

}  // namespace ZDGameplay
