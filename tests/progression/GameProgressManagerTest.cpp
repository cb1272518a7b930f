/*
 * Checks how the player's level and stage advance, are stored and come back after a restart. Each
 * test builds a GameRun, which puts a store on a set of contents; passing the same contents to a
 * second run stands for a restart, and only flushed changes cross over. CompleteStage and the
 * overrides change the counters, which are then read through the static getters and through the
 * store's keys. The later tests plant unusual stored levels directly in the contents before the
 * run starts and follow them through two saved wins.
 */
#include "progression/GameProgressManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "core/Utils/JsonSerializer.h"
#include "core/Zandrel.h"
#include "progression/TestStore.h"
#include "support/TestWorld.h"

using ZDGameplay::GameProgressManager;

namespace {

// One run of the game: a World (with no progress singleton yet), the store on the given contents.
class GameRun {
public:
    // Without an argument the run gets new, empty contents, as on a fresh installation. A test
    // that restarts keeps its own shared pointer, so the contents outlive the run.
    explicit GameRun(std::shared_ptr<TestStore::Contents> contents = std::make_shared<TestStore::Contents>())
        : m_test({.engineTypes = false}), m_store(m_test.World(), std::move(contents)) {}

    GameProgressManager& Progress() { return *GameProgressManager::Instance(); }
    TestStore& Store() { return m_store; }
    testsupport::LogCapture& Log() { return m_test.Log(); }

private:
    // Must stay declared before m_store: members are built in this order and destroyed in reverse,
    // and the store is constructed on this object's World.
    testsupport::TestWorld m_test;
    TestStore m_store;
};

// Does not subscribe itself, so each test has to unsubscribe it before it goes out of scope; the
// event is static and would otherwise keep a pointer to a dead object.
struct CompletedListener {
    int calls = 0;
    void Hear() { ++calls; }
};

TEST(GameProgressManagerTest, AFreshInstallationStartsAtLevelZeroStageZero) {
    GameRun run;
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
}

TEST(GameProgressManagerTest, ASingleStageLevelCompletesAndIsStored) {
    GameRun run;
    CompletedListener listener;
    GameProgressManager::LevelCompleted.Subscribe(&listener, &CompletedListener::Hear);
    // With a level size of 1 the first completed stage finishes the level: the level goes from 0
    // to 1, the stage returns to 0 and the call returns true.
    EXPECT_TRUE(run.Progress().CompleteStage(1, -1));
    GameProgressManager::LevelCompleted.Unsubscribe(&listener, &CompletedListener::Hear);

    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    // The default of -1 cannot be mistaken for a stored counter, so these two lines prove that
    // both keys were written, including the stage of 0.
    EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::LEVEL_KEY, -1), 1);
    EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::STAGE_KEY, -1), 0);
}

TEST(GameProgressManagerTest, StagesCountUpToTheLevelSize) {
    // With size 3 the calls give stages 1 and 2, and the third gives level 1, stage 0. With size 1
    // both calls finish a level, hence level 2. For a size of 0 or below the stage just keeps
    // counting.
    struct Case {
        int levelSize;
        int calls;
        bool lastResult;
        int level, stage;
    } cases[] = {
        {3, 1, false, 0, 1},
        {3, 2, false, 0, 2},
        {3, 3, true, 1, 0},
        {1, 2, true, 2, 0},
        {0, 4, false, 0, 4},   // a size of 0 never completes the level
        {-2, 2, false, 0, 2},
    };
    for (const Case& c : cases) {
        GameRun run;
        CompletedListener listener;
        GameProgressManager::LevelCompleted.Subscribe(&listener, &CompletedListener::Hear);
        bool result = false;
        // Only the result of the last call is kept, which is what lastResult describes.
        for (int i = 0; i < c.calls; ++i) result = run.Progress().CompleteStage(c.levelSize, 0);
        GameProgressManager::LevelCompleted.Unsubscribe(&listener, &CompletedListener::Hear);
        EXPECT_EQ(result, c.lastResult) << "size " << c.levelSize << ", calls " << c.calls;
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level) << "size " << c.levelSize << ", calls " << c.calls;
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage) << "size " << c.levelSize << ", calls " << c.calls;
        // Each run starts at level 0 and each finished level raises one event, so the number of
        // events equals the level reached.
        EXPECT_EQ(listener.calls, c.level) << "size " << c.levelSize << ", calls " << c.calls;
        EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::STAGE_KEY, -1), c.stage);
    }
}

TEST(GameProgressManagerTest, OverridesTakeEffectAtOnceAndSurviveARestartWithoutAnEvent) {
    auto contents = std::make_shared<TestStore::Contents>();
    {
        GameRun first(contents);
        CompletedListener listener;
        GameProgressManager::LevelCompleted.Subscribe(&listener, &CompletedListener::Hear);
        first.Progress().OverrideLevel(10);
        first.Progress().OverrideStage(2);
        GameProgressManager::LevelCompleted.Unsubscribe(&listener, &CompletedListener::Hear);
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 10);
        EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
        EXPECT_EQ(listener.calls, 0);
        // Overrides, like wins, only reach the contents at a flush; without it the second run
        // would start at level 0, stage 0.
        first.Store().Flush();
    }
    GameRun second(contents);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 10);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
}

TEST(GameProgressManagerTest, ChangesThatWereNeverFlushedAreGoneAfterARestart) {
    auto contents = std::make_shared<TestStore::Contents>();
    {
        GameRun first(contents);
        first.Progress().CompleteStage(1, -1);
        first.Store().Flush();
        first.Progress().CompleteStage(1, -1);  // handed to the store, never flushed
        // The running game sees level 2 at once, although only level 1 is in the contents. The
        // second run below therefore falls back to 1.
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 2);
    }
    GameRun second(contents);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
}

// The stored level's JSON text, decoded from the committed bucket document.
std::string StoredLevelText(const TestStore::Contents& contents) {
    bool success = true;
    // The layers come off one at a time: the bucket is a JSON document whose "data" member is
    // Base64 text of gzip bytes, and those hold the JSON table of keys.
    auto document = ZDCore::Utils::JsonSerializer::JsonDecode(std::get<std::string>(contents.at("BUCKET_GAMEPLAYSUBMODULE")), success);
    auto bytes = ZDCore::Utils::Base64::Decode(document.AsObject().at("data").AsString());
    std::string error;
    auto text = ZDCore::Utils::GzipCodec::Decompress(bytes.value_or(""), error, 1 << 20);
    auto table = ZDCore::Utils::JsonSerializer::JsonDecode(text.value_or(""), success);
    // Encoding the value as JSON again keeps its kind visible: a number gives 4, while text would
    // give "4" with its quotes. The comparison after each win thus also shows that the level is
    // stored as a number.
    return ZDCore::Utils::JsonSerializer::JsonEncode(table.AsObject().at(GameProgressManager::LEVEL_KEY)).value_or("");
}

// A stored level that the progress counter cannot take as it stands, left by another program, an
// older build or damage: the game starts anyway, says so, sets the bucket's text aside, plays on
// from the whole number it holds (from 0 up), and every win is saved as usual.
struct StoredLevelCase {
    const char* name;
    std::string stored;  // the JSON text of the stored "progress_manager_level"
    // The level the run must begin with: a fraction is cut, so 3.5 gives 3, while negative
    // numbers, numbers beyond 32 bits and values that are not numbers give 0.
    int startsAt;
    bool reported;       // an error line names the key, and the text is set aside
};

TEST(GameProgressManagerTest, AStoredLevelOfAnotherKindIsReadOrPlayedFromASafeLevelAndEveryWinIsSaved) {
    // The first three rows can be read as a whole number without loss, so they pass quietly. The
    // others lose something, and must be reported even where the level played is still 3.
    const StoredLevelCase cases[] = {
        {"decimal text", "\"3\"", 3, false},
        {"whole float", "3", 3, false},
        {"long of 12 digits", "000000000003", 3, false},
        {"below zero", "-3", 0, true},
        {"fraction", "3.5", 3, true},
        {"fraction in text", "\"3.5\"", 3, true},
        {"just beyond 32 bits", "2147483648", 0, true},
        {"beyond 32 bits", "5000000000", 0, true},
        {"beyond 64 bits", "99999999999999999999", 0, true},
        {"words", "\"three\"", 0, true},
        {"a list", "[3]", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = std::make_shared<TestStore::Contents>();
        const std::string table = "{\"progress_manager_level\":" + c.stored + "}";
        // Wraps the table in the same layers that StoredLevelText takes off. It has to be in the
        // contents before the GameRun is constructed on them.
        const std::string document = "{\"compressed\":true, \"data\":\"" +
                                     ZDCore::Utils::Base64::Encode(ZDCore::Utils::GzipCodec::Compress(table)) +
                                     "\", \"version\":\"0.0.1.0\"}";
        (*contents)["BUCKET_GAMEPLAYSUBMODULE"] = document;
        GameRun run(contents);
        ASSERT_EQ(GameProgressManager::CurrentLevel(), c.startsAt);
        std::vector<std::string> errors = run.Log().Messages(engine::LogLevel::Error);
        if (c.reported) {
            // back() on an empty vector is undefined, so this has to be an ASSERT, which ends the
            // test, rather than an EXPECT; the same holds for the asides below.
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.back().find("store key \"progress_manager_level\""), std::string::npos) << errors.back();
            EXPECT_NE(errors.back().find("level index " + std::to_string(c.startsAt) + " is played"), std::string::npos)
                << errors.back();
            ASSERT_FALSE(run.Store().Asides().empty());
            // The text set aside must equal the planted document in full, so nothing of the
            // original is lost when the next save replaces the bucket.
            EXPECT_EQ(run.Store().Asides().back(), std::make_pair(std::string("BUCKET_GAMEPLAYSUBMODULE"), document));
        } else {
            // The streamed message is evaluated only when the check fails, and then the list is
            // not empty, so front() is valid.
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_TRUE(run.Store().Asides().empty());
        }

        // Two wins, because the first replaces the odd value and the second shows that counting
        // goes on from the replacement: "3.5" leads to 4, then 5. The flush comes first each time
        // since StoredLevelText reads the contents.
        for (int win = 1; win <= 2; ++win) {
            run.Progress().CompleteStage(1, -1);
            run.Store().Flush();
            EXPECT_EQ(StoredLevelText(*contents), std::to_string(c.startsAt + win)) << "after win " << win;
        }
    }
}

TEST(GameProgressManagerTest, ACounterAtTheTopOfTheIntRangeStaysThere) {
    GameRun run;
    // One more win from here would overflow an int, which is undefined for signed types. The win
    // still returns true, but the level is held at the maximum, both in memory and in the store.
    run.Progress().OverrideLevel(std::numeric_limits<int>::max());
    EXPECT_TRUE(run.Progress().CompleteStage(1, -1));
    EXPECT_EQ(GameProgressManager::CurrentLevel(), std::numeric_limits<int>::max());
    EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::LEVEL_KEY, -1), std::numeric_limits<int>::max());
}

}  // namespace
