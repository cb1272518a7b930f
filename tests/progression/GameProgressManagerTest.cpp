#include "progression/GameProgressManager.h"

#include <gtest/gtest.h>

#include "core/Zandrel.h"
#include "progression/TestStore.h"
#include "support/TestWorld.h"

using ZDGameplay::GameProgressManager;

namespace {

// One run of the game: a World (with no progress singleton yet), the store on the given contents.
class GameRun {
public:
    explicit GameRun(std::shared_ptr<TestStore::Contents> contents = std::make_shared<TestStore::Contents>())
        : m_test({.engineTypes = false}), m_store(m_test.World(), std::move(contents)) {}

    GameProgressManager& Progress() { return *GameProgressManager::Instance(); }
    TestStore& Store() { return m_store; }

private:
    testsupport::TestWorld m_test;
    TestStore m_store;
};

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
    EXPECT_TRUE(run.Progress().CompleteStage(1, -1));
    GameProgressManager::LevelCompleted.Unsubscribe(&listener, &CompletedListener::Hear);

    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::LEVEL_KEY, -1), 1);
    EXPECT_EQ(ZDCore::Zandrel::GetInt(GameProgressManager::STAGE_KEY, -1), 0);
}

TEST(GameProgressManagerTest, StagesCountUpToTheLevelSize) {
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
        for (int i = 0; i < c.calls; ++i) result = run.Progress().CompleteStage(c.levelSize, 0);
        GameProgressManager::LevelCompleted.Unsubscribe(&listener, &CompletedListener::Hear);
        EXPECT_EQ(result, c.lastResult) << "size " << c.levelSize << ", calls " << c.calls;
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level) << "size " << c.levelSize << ", calls " << c.calls;
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage) << "size " << c.levelSize << ", calls " << c.calls;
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
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 2);
    }
    GameRun second(contents);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
}

}  // namespace
