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
    explicit SettingsRun(std::shared_ptr<Contents> contents = std::make_shared<Contents>()) {
        // The back-end pointer has to be taken before the move, because the unique_ptr is empty
        // once the store owns the object.
        auto backend = std::make_unique<engine::MemorySettingsBackend>(contents);
        m_backend = backend.get();
        m_test.World().SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
    }
    engine::SettingsStore& Settings() { return m_test.World().Settings(); }
    const engine::MemorySettingsBackend& Backend() const { return *m_backend; }
    testsupport::LogCapture& Log() { return m_test.Log(); }

private:
    testsupport::TestWorld m_test;
    // Not owned: the settings store inside m_test's world owns the back-end, so the pointer holds
    // as long as that store is in place.
    engine::MemorySettingsBackend* m_backend = nullptr;
};

// Text that is no number reads as 0, as the format says, but never silently: it is reported and
// the entry is set aside before the next write replaces it.
TEST(StoredSettingsExtensionTest, LongsReadBackFromTheirTextOrTheDefaultOrZeroSaidAloud) {
    // The default passed below is 7 so that the two fallbacks can be told apart: a missing or
    // empty entry gives 7, while text that cannot be read gives 0. The entry 2^53 + 1 would come
    // back as 2^53 if the value passed through a double, and the last two rows sit on either side
    // of the largest int64_t.
    struct Case {
        const char* stored;  // nullptr: no entry
        int64_t expected;
        bool reported;
    } cases[] = {
        {nullptr, 7, false},
        {"", 7, false},
        {"abc", 0, true},
        {"5000000000", 5000000000, false},
        {"-5000000000", -5000000000, false},
        {"9007199254740993", 9007199254740993, false},  // 2^53 + 1
        {" \t-42 \n", -42, false},
        {"+15", 15, false},
        {"+-15", 0, true},
        {"1.5", 0, true},
        {"12abc", 0, true},
        {"- 3", 0, true},
        {"NaN", 0, true},
        {"9223372036854775807", 9223372036854775807, false},
        {"9223372036854775808", 0, true},  // beyond the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        auto contents = std::make_shared<Contents>();
        // The entry is placed in the contents before the run is built on them, as if an earlier
        // run had left it.
        if (c.stored) (*contents)["k"] = std::string(c.stored);
        SettingsRun run(contents);
        // GetLong is given no store, so a SettingsRun has to be alive to supply the one it reads.
        EXPECT_EQ(StoredSettingsExtension::GetLong("k", 7), c.expected);
        // Exactly one report and one copy set aside for an unreadable text, and neither for a
        // readable, empty or missing one.
        EXPECT_EQ(run.Log().Count(engine::LogLevel::Error, "the stored \"k\" holds the text"), c.reported ? 1 : 0);
        EXPECT_EQ(run.Backend().Asides().size(), c.reported ? 1u : 0u);
    }
    SettingsRun run;
    run.Settings().SetInt("k", 12);  // an int entry is that number
    EXPECT_EQ(StoredSettingsExtension::GetLong("k", 7), 12);
    // This replaces the int under the same key. A float entry is present but is no long, so the
    // result is 0 and not the default 7.
    run.Settings().SetFloat("k", 12.5f);
    EXPECT_EQ(StoredSettingsExtension::GetLong("k", 7), 0);
    EXPECT_TRUE(run.Log().Has(engine::LogLevel::Error, "the stored \"k\" holds the float 12.5"));
}

TEST(StoredSettingsExtensionTest, LongsAreWrittenAsPlainDigitsAndSurviveARestartExactly) {
    auto contents = std::make_shared<Contents>();
    {
        SettingsRun first(contents);
        StoredSettingsExtension::SetLong("big", 9007199254740993);
        StoredSettingsExtension::SetLong("negative", -5000000000);
        // The value is held as a string entry, since an int entry could not hold -5000000000.
        EXPECT_EQ(first.Settings().GetString("negative"), "-5000000000");
        first.Settings().Flush();
    }
    SettingsRun second(contents);
    EXPECT_EQ(StoredSettingsExtension::GetLong("big", 0), 9007199254740993);
    EXPECT_EQ(StoredSettingsExtension::GetLong("negative", 0), -5000000000);
}

TEST(StoredSettingsExtensionTest, BoolsAreTrueOnlyForOne) {
    struct Case {
        // Any int other than 1 reads as false, so 2 gives false even when the default is true. The
        // default counts only when there is no entry.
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
    // The fallback of -1 shows that an entry was really written, which matters most for false,
    // whose stored value is 0.
    EXPECT_EQ(run.Settings().GetInt("b", -1), 1);
    StoredSettingsExtension::SetBool("b", false);
    EXPECT_EQ(run.Settings().GetInt("b", -1), 0);
}

}  // namespace
