// 64-bit integers and booleans in the engine's settings store.
#include "progression/StoredSettingsExtension.h"

#include <gtest/gtest.h>

#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace {

using ZDGameplay::StoredSettingsExtension;
using Contents = engine::MemorySettingsBackend::Contents;

// A test world whose settings store sits on `contents`: two in turn on the same contents are two
// runs.
class SettingsRun {
public:
    // The default argument is evaluated anew at each call, so a run made without `contents` starts
    // empty and shares nothing with an earlier one.
    explicit SettingsRun(std::shared_ptr<Contents> contents = std::make_shared<Contents>()) {
        m_test.World().SetSettings(
            std::make_unique<engine::SettingsStore>(std::make_unique<engine::MemorySettingsBackend>(contents)));
    }
    engine::SettingsStore& Settings() { return m_test.World().Settings(); }

private:
    testsupport::TestWorld m_test;
};

TEST(StoredSettingsExtensionTest, LongsReadBackFromTheirTextOrTheDefaultOrZero) {
    // GetLong is asked with the default 7, which keeps two outcomes apart: a missing entry gives
    // the default, text that is no whole number in range gives 0. Blanks around the number and a
    // single sign are accepted, a blank after the sign is not.
    struct Case {
        const char* stored;  // nullptr: no entry
        int64_t expected;
    } cases[] = {
        {nullptr, 7},
        {"", 7},
        {"abc", 0},
        {"5000000000", 5000000000},
        {"-5000000000", -5000000000},
        {"9007199254740993", 9007199254740993},  // 2^53 + 1
        {" \t-42 \n", -42},
        {"+15", 15},
        {"+-15", 0},
        {"1.5", 0},
        {"12abc", 0},
        {"- 3", 0},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", 0},  // beyond the range
    };
    for (const Case& c : cases) {
        // A fresh store for each case: with a shared one the "no entry" case would hold only while
        // it stays first in the table.
        SettingsRun run;
        if (c.stored) run.Settings().SetString("k", c.stored);
        EXPECT_EQ(StoredSettingsExtension::GetLong("k", 7), c.expected) << (c.stored ? c.stored : "(none)");
    }
    SettingsRun run;
    // An entry of another type counts as missing, so the answer is the default 7, neither 12 nor
    // 0.
    run.Settings().SetInt("k", 12);  // not a string at all
    EXPECT_EQ(StoredSettingsExtension::GetLong("k", 7), 7);
}

TEST(StoredSettingsExtensionTest, LongsAreWrittenAsPlainDigitsAndSurviveARestartExactly) {
    auto contents = std::make_shared<Contents>();
    {
        SettingsRun first(contents);
        // 2^53 + 1 is the first whole number a double cannot hold; a detour through one would read
        // back as 9007199254740992.
        StoredSettingsExtension::SetLong("big", 9007199254740993);
        StoredSettingsExtension::SetLong("negative", -5000000000);
        EXPECT_EQ(first.Settings().GetString("negative"), "-5000000000");
        // The writes reach `contents` with the flush, and `contents` is what the second run starts
        // from.
        first.Settings().Flush();
    }
    SettingsRun second(contents);
    EXPECT_EQ(StoredSettingsExtension::GetLong("big", 0), 9007199254740993);
    EXPECT_EQ(StoredSettingsExtension::GetLong("negative", 0), -5000000000);
}

TEST(StoredSettingsExtensionTest, BoolsAreTrueOnlyForOne) {
    // The stored 2 with default true expects false: an existing entry decides alone, and the
    // default counts just for a missing one.
    struct Case {
        int stored;  // -1: no entry
        bool defaultValue;
        bool expected;
    } cases[] = {
        {1, false, true}, {0, true, false}, {2, true, false}, {-1, true, true}, {-1, false, false},
    };
    for (const Case& c : cases) {
        SettingsRun run;
        if (c.stored >= 0) run.Settings().SetInt("b", c.stored);
        EXPECT_EQ(StoredSettingsExtension::GetBool("b", c.defaultValue), c.expected) << c.stored << " " << c.defaultValue;
    }
    SettingsRun run;
    StoredSettingsExtension::SetBool("b", true);
    // The fallback -1 tells a stored 0 from no entry.
    EXPECT_EQ(run.Settings().GetInt("b", -1), 1);
    StoredSettingsExtension::SetBool("b", false);
    EXPECT_EQ(run.Settings().GetInt("b", -1), 0);
}

}  // namespace
