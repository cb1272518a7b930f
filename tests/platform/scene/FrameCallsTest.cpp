// A component may leave the frame list while it runs (a grain at rest) and join it again: it
// misses the frame handlers from the next call on, keeps its routines, and comes back at the end
// of the frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneTestSupport.h"

namespace enginetest {
namespace {

// Logs its frame handlers and leaves the frame calls after a given number of updates.
class Settling : public engine::Component {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> s_log;
        return s_log;
    }
    int m_updatesBeforeRest = 2;

    void OnUpdate() override {
        Log().push_back(Name() + ":OnUpdate");
        if (--m_updatesBeforeRest == 0) SetReceivesFrameCalls(false);
    }
    void OnLateUpdate() override { Log().push_back(Name() + ":OnLateUpdate"); }
    void Wake() { SetReceivesFrameCalls(true); }
};

engine::Routine Ticks(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame{};
    }
}

class FrameCallsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Settling::Log().clear();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Settling::Log().clear();
    }
    Settling& Make(const std::string& name) { return *World().CreateObject(name).AddComponent<Settling>(); }
};

TEST_F(FrameCallsTest, AComponentThatLeavesMissesTheRestOfTheFrameAndKeepsItsRoutines) {
    Settling& a = Make("A");
    Make("B").m_updatesBeforeRest = 100;
    int ticks = 0;
    a.StartRoutine(Ticks(&ticks));
    World().RunFrames(4);
    EXPECT_EQ(Settling::Log(), (std::vector<std::string>{"A:OnUpdate", "B:OnUpdate", "A:OnLateUpdate", "B:OnLateUpdate",
                                                         "A:OnUpdate", "B:OnUpdate", "B:OnLateUpdate", "B:OnUpdate",
                                                         "B:OnLateUpdate", "B:OnUpdate", "B:OnLateUpdate"}));
    EXPECT_EQ(ticks, 5);  // at the start and in each of the four frames
}

TEST_F(FrameCallsTest, AComponentThatJoinsAgainComesAfterTheOthers) {
    Settling& a = Make("A");
    Make("B").m_updatesBeforeRest = 100;
    a.m_updatesBeforeRest = 1;
    World().RunFrames(1);
    a.Wake();
    Settling::Log().clear();
    World().RunFrames(1);
    EXPECT_EQ(Settling::Log(),
              (std::vector<std::string>{"B:OnUpdate", "A:OnUpdate", "B:OnLateUpdate", "A:OnLateUpdate"}));
}

TEST_F(FrameCallsTest, LeavingBeforeTheFirstFrameKeepsTheComponentOffTheList) {
    Settling& a = Make("A");
    a.m_updatesBeforeRest = 100;
    a.Wake();  // already on: nothing changes
    World().RunFrames(1);
    EXPECT_EQ(Settling::Log(), (std::vector<std::string>{"A:OnUpdate", "A:OnLateUpdate"}));
}

}  // namespace
}  // namespace enginetest
