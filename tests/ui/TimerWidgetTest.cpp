// The timer widget: counting up and down, its displays, its actions at whole seconds.
#include "ui/TimerWidget.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/ScopedLocale.h"
#include "support/TestWorld.h"
#include "ui/CounterWidgetTypes.h"

namespace {

using ZDGameplay::TimerWidget;

// An action proves that it fired by activating a child object that starts inactive, so the tests
// read the state of those children instead of hooking into the widget.
class TimerWidgetTest : public ::testing::Test {
protected:
    // A timer showing `format`, with actions that each show one marker (At10, At5, At2, ...).
    TimerWidget& Make(const std::string& format, std::vector<int> actionTimes = {}) {
        std::string actions, markers;
        for (int time : actionTimes) {
            std::string marker = "At" + std::to_string(time);
            actions += std::string(actions.empty() ? "" : ", ") + R"({"time": )" + std::to_string(time) +
                       R"(, "action": [{"target": ")" + marker + R"(", "component": "SceneObject", "operation": "SetActive", "argument": true}]})";
            // The leading comma is unconditional because the Spacer child comes first in the list;
            // the actions have no such first entry and so test for an empty string.
            markers += R"(, {"name": ")" + marker + R"(", "active": false})";
        }
        engine::SceneObject& object = m_test.Instantiate(
            R"({"name": "Timer", "components": [{"type": "RectNode"}, {"type": "Text"},
              {"type": "TimerWidget", "m_display": ".", "m_displayFormat": ")" + format + R"(", "m_timeActions": [)" +
            actions + R"(]}], "children": [{"name": "Spacer"})" + markers + "]}");
        m_timer = object.GetComponent<TimerWidget>();
        return *m_timer;
    }
    std::string Shown() const { return m_timer->GetComponent<engine::Text>()->GetText(); }
    // The time must be one that was given to Make, or there is no marker to find.
    bool Fired(int time) const {
        return m_timer->GetTransform().Find("At" + std::to_string(time))->GetSceneObject().ActiveSelf();
    }
    // `seconds` of frames no longer than a quarter second (the frame clock caps longer ones).
    void Frame(float seconds) {
        // Frame(0.9f) becomes 4 frames of 0.225 s, and Frame(10.0f) 40 frames of 0.25 s. The
        // seconds must be above zero, as the frame count is also the divisor.
        int frames = static_cast<int>(std::ceil(seconds / 0.25f));
        m_test.Frames(frames, seconds / static_cast<float>(frames));
    }

    texttest::ScopedLocale m_locale{"en_US.UTF-8"};
    testsupport::TestWorld m_test{{.types = RegisterCounterWidgetTypes}};
    TimerWidget* m_timer = nullptr;
};

TEST_F(TimerWidgetTest, ACountDownShowsTheSecondsPlusOneAndCallsBackOnceAtZero) {
    TimerWidget& timer = Make("SECONDS_PLUS_1");
    int calls = 0;
    timer.StartCountDown(3, [&] { ++calls; });
    std::vector<std::string> shown;
    // Forty frames of 0.1 s run a second past zero, so a repeated callback would be counted. The
    // first reading comes at about 2.9, shown as 2 + 1 = 3, and below one second the display still
    // says 1. Only changes are collected.
    for (int i = 0; i < 40; ++i) {
        Frame(0.1f);
        if (shown.empty() || shown.back() != Shown()) shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.GetTime(), 0);
}

TEST_F(TimerWidgetTest, ActionsFireLargestTimeFirstAsTheClockPassesTheirSecond) {
    // The times are given out of order on purpose; the widget has to fire 10, then 5, then 2. Each
    // pair of steps stops just before and just after a mark.
    TimerWidget& timer = Make("SECONDS", {5, 2, 10});
    timer.StartCountDown(12, {});
    struct Step {
        float seconds;
        std::vector<bool> fired;  // at 10, 5, 2
    } steps[] = {
        {0.9f, {false, false, false}},  // 11.1
        {0.2f, {true, false, false}},   // 10.9: the first frame whose whole second is 10
        {4.8f, {true, false, false}},   // 6.1
        {0.2f, {true, true, false}},    // 5.9
        {2.8f, {true, true, false}},    // 3.1
        {0.2f, {true, true, true}},     // 2.9
    };
    for (const Step& s : steps) {
        Frame(s.seconds);
        EXPECT_EQ((std::vector<bool>{Fired(10), Fired(5), Fired(2)}), s.fired) << "clock " << timer.GetTime();
    }
    // The second at which the latest action fired. Fired actions leave the list, so it ends empty.
    EXPECT_EQ(TimerWidget::ActionTime(), 2);
    EXPECT_TRUE(timer.TimeActions().empty());
}

TEST_F(TimerWidgetTest, ACountUpFiresItsFirstActionAtOnceAndOnlyOneActionAFrame) {
    TimerWidget& timer = Make("SECONDS", {10, 20});
    timer.StartTimer();
    Frame(0.1f);
    EXPECT_TRUE(Fired(20));  // n = 0 is below 20: the largest time goes first
    EXPECT_FALSE(Fired(10));
    // This is the clock's whole second when the action fired, not the action's own time of 20.
    // Another action needs a new whole second: at 0.2 the second is still 0, at 1.2 it is 1, which
    // is below 10, and the next one fires.
    EXPECT_EQ(TimerWidget::ActionTime(), 0);
    Frame(0.1f);
    EXPECT_FALSE(Fired(10));  // the same second: nothing more
    Frame(1.0f);
    EXPECT_TRUE(Fired(10));
}

TEST_F(TimerWidgetTest, MinutesAndSecondsPausingAddingAndResetting) {
    TimerWidget& timer = Make("MINUTES_SECONDS");
    timer.StartTimer();
    // 75.4 plus the 0.01 frame is 75.41, one minute and 15 seconds. Taking 15.41 off later leaves
    // 60, and another 0.01 frame refreshes the display to 01:00.
    timer.AddTime(75.4f);
    Frame(0.01f);
    EXPECT_EQ(Shown(), "01:15");
    timer.PauseTimer();
    Frame(10.0f);
    EXPECT_NEAR(timer.GetTime(), 75.41f, 1e-3f);
    timer.ResumeTimer();
    timer.AddTime(-15.41f);
    Frame(0.01f);
    EXPECT_EQ(Shown(), "01:00");
    // The start value of 30 outlives the first Reset, which is how the second one can return to
    // it.
    timer.StartCountDown(30, {});
    timer.Reset();  // counting down: back to 0
    EXPECT_EQ(timer.GetTime(), 0);
    timer.StartTimer();
    timer.Reset();  // counting up: to the last count-down's start
    EXPECT_EQ(timer.GetTime(), 30);
}

TEST_F(TimerWidgetTest, AFinishedCallbackMayStartTheTimerAgain) {
    TimerWidget& timer = Make("SECONDS");
    int rounds = 0;
    // The function captures itself by reference, so it must stay alive while the timer may still
    // call it. The widget must finish its own stopping before it calls back, or it would cancel
    // the restart. Three rounds of 2 s fit in the 7.5 s of frames below.
    std::function<void()> again = [&] {
        if (++rounds < 3) timer.StartCountDown(2, again);
    };
    timer.StartCountDown(2, again);
    for (int i = 0; i < 30; ++i) Frame(0.25f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
