// The log: levels, context objects by path, sinks, and the static helpers that find the World.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/StderrCapture.h"
#include "platform/scene/SceneTestSupport.h"

namespace enginetest {
namespace {

class LogTest : public WorldTest {};

TEST_F(LogTest, LinesCarryLevelMessageContextPathAndFrame) {
    engine::SceneObject& level = World().CreateObject("Level");
    engine::SceneObject& spawner = World().CreateObject("Spawner", &level.GetTransform());
    // Frames run before anything is written, so the frame number expected below cannot be a
    // counter still at its start.
    World().RunFrames(3);
    // Three ways in: a static helper without context, one with an object, and Write on the World's
    // own log. All three lines must arrive in the same log, in the order of the calls.
    engine::Log::Info("started");
    engine::Log::Warning("slow", &spawner);
    World().GetLog().Write(engine::LogLevel::Error, "broken", &level);
    ASSERT_EQ(Log().Lines().size(), 3u);
    EXPECT_EQ(Log().Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(Log().Lines()[0].message, "started");
    EXPECT_EQ(Log().Lines()[0].context, "");
    EXPECT_EQ(Log().Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(Log().Lines()[1].context, "Level/Spawner");
    EXPECT_EQ(Log().Lines()[2].level, engine::LogLevel::Error);
    EXPECT_EQ(Log().Lines()[2].context, "Level");
    EXPECT_EQ(Log().Lines()[2].frame, 3);
    EXPECT_STREQ(engine::LogLevelName(engine::LogLevel::Warning), "warning");
}

// A kept line reaches the sinks (the report) but not the console, even when the log echoes.
TEST_F(LogTest, AKeptLineReachesTheSinksButNotTheConsole) {
    // Echo has to be on, or the console would stay empty and the check that the kept line is
    // absent would pass for the wrong reason. The warning written afterwards proves that echoing
    // works.
    World().GetLog().SetEchoToStderr(true);
    engine::StderrCapture console;
    World().RunFrames(2);
    World().GetLog().Keep(engine::LogLevel::Info, "audio library: ALSA lib pcm.c: Unknown PCM default");
    World().GetLog().Write(engine::LogLevel::Warning, "playing silently");
    const std::string shown = console.Finish();
    EXPECT_EQ(shown.find("ALSA"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[warning] playing silently"), std::string::npos) << shown;
    ASSERT_EQ(Log().Lines().size(), 2u);
    EXPECT_EQ(Log().Lines()[0].message, "audio library: ALSA lib pcm.c: Unknown PCM default");
    EXPECT_EQ(Log().Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(Log().Lines()[0].frame, 2);
}

TEST_F(LogTest, ARemovedSinkHearsNoMoreAndASinkMayRemoveItself) {
    std::vector<std::string> heard;
    // Declared before the lambda, which captures it by reference: the id is known only when
    // AddSink returns, and the sink reads it later, when the first line arrives.
    int once = 0;
    once = World().GetLog().AddSink([&](const engine::LogLine& l) {
        heard.push_back("once " + l.message);
        World().GetLog().RemoveSink(once);
    });
    // Added after the sink that removes itself. That "always a" still arrives shows that a removal
    // in the middle of a delivery does not make the log skip the next sink.
    int always = World().GetLog().AddSink([&](const engine::LogLine& l) { heard.push_back("always " + l.message); });
    engine::Log::Info("a");
    engine::Log::Info("b");
    World().GetLog().RemoveSink(always);
    engine::Log::Info("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"once a", "always a", "always b"}));
    EXPECT_EQ(Log().Lines().size(), 3u);
}

TEST(LogWithoutWorldTest, StaticHelpersWorkWithoutAWorld) {
    // A World still alive from an earlier test would take the message, and the path without one
    // would go untested.
    ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
    EXPECT_THROW(engine::World::Current(), std::logic_error);
    testing::internal::CaptureStderr();
    engine::Log::Error("no world yet");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[error] no world yet"), std::string::npos);
}

// Owners of current logs may end in any order: each release puts back only what its log replaced.
TEST(LogChainTest, ReleasingInEitherOrderLeavesTheNewestLiveLogCurrent) {
    struct Case {
        const char* name;
        bool outerFirst;
    } cases[] = {{"inner released first", false}, {"outer released first", true}};
    for (const Case& c : cases) {
        // Each case must start with no current log, or the final check for none could not hold.
        ASSERT_EQ(engine::Log::Current(), nullptr) << c.name;
        engine::Log outer, inner;
        std::vector<std::string> outerLines, innerLines;
        outer.SetEchoToStderr(false);
        inner.SetEchoToStderr(false);
        outer.AddSink([&](const engine::LogLine& l) { outerLines.push_back(l.message); });
        inner.AddSink([&](const engine::LogLine& l) { innerLines.push_back(l.message); });
        engine::Log::MakeCurrent(outer);
        // The log made current last takes the lines: "both live" goes to the inner log alone,
        // although the outer one is still in the chain.
        engine::Log::MakeCurrent(inner);
        engine::Log::Info("both live");
        engine::Log& first = c.outerFirst ? outer : inner;
        engine::Log& second = c.outerFirst ? inner : outer;
        engine::Log::ReleaseCurrent(first);
        // Releasing the inner log brings the outer one back; releasing the outer log first leaves
        // the inner one current, because it was not on top.
        EXPECT_EQ(engine::Log::Current(), &second) << c.name;
        engine::Log::Info("one live");
        engine::Log::ReleaseCurrent(first);  // not in the chain any more: nothing changes
        EXPECT_EQ(engine::Log::Current(), &second) << c.name;
        engine::Log::ReleaseCurrent(second);
        EXPECT_EQ(engine::Log::Current(), nullptr) << c.name;
        // With the outer log released first, the inner one stays current and hears both lines, and
        // the outer one hears none. With the inner released first, each hears one line.
        EXPECT_EQ(innerLines, (c.outerFirst ? std::vector<std::string>{"both live", "one live"}
                                            : std::vector<std::string>{"both live"}))
            << c.name;
        EXPECT_EQ(outerLines, (c.outerFirst ? std::vector<std::string>{} : std::vector<std::string>{"one live"}))
            << c.name;
    }
}

TEST(LogChainTest, ALogDestroyedWhileCurrentLeavesTheChain) {
    engine::Log outer;
    engine::Log::MakeCurrent(outer);
    {
        // Goes out of scope without ReleaseCurrent, so its destructor must take it out of the
        // chain. Otherwise Current would point to a destroyed object.
        engine::Log brief;
        engine::Log::MakeCurrent(brief);
        EXPECT_EQ(engine::Log::Current(), &brief);
    }
    EXPECT_EQ(engine::Log::Current(), &outer);
    engine::Log::ReleaseCurrent(outer);
    EXPECT_EQ(engine::Log::Current(), nullptr);
}

}  // namespace
}  // namespace enginetest
