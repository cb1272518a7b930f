/*
 * Checks how a level index becomes scene names, then chunks placed end to end, and how these are
 * cleaned away again. A test typically creates a LevelTestWorld, changes the static Chunks fields
 * it needs, configures the manager's loader and generates a level. The requested names can be read
 * straight after that call, but chunk objects and callbacks need a frame to run first. The Chunks
 * fields and the chunk positions are static state shared between tests, so the fields are set
 * after the world is created and before the level is generated.
 */
#include "level/ScenarioManager.h"

#include <gtest/gtest.h>

#include <set>

#include "level/Chunk.h"
#include "level/LevelTestWorld.h"

using ZDGameplay::Chunk;
using ZDGameplay::ScenarioManager;
using Loader = ZDGameplay::ScenarioManager::Loader;
using engine::Vector3;

namespace {

// ---------------------------------------------------------------------------------------------
// The catalogue

TEST(ChunksTest, ShippedCatalogue) {
    // No test world is created here, so the static catalogue is put back by hand; otherwise the
    // result would depend on which test ran before.
    Chunks::RestoreCatalogue();
    // An ASSERT, because front(), back() and the indexing up to 43 below need the entries to
    // exist.
    ASSERT_EQ(Chunks::SimpleLevels.size(), 47u);
    EXPECT_EQ(Chunks::SimpleLevels.front(), "J01");
    EXPECT_EQ(Chunks::SimpleLevels.back(), "J33");
    std::set<std::string> unique(Chunks::SimpleLevels.begin(), Chunks::SimpleLevels.end());
    EXPECT_EQ(unique.size(), 47u);
    for (int b : {5, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43})
        EXPECT_EQ(Chunks::SimpleLevels[static_cast<size_t>(b)][0], 'B') << "index " << b;
    // With one name in each class, the scaled mode can request nothing but "Template" until a test
    // fills the classes itself.
    for (const auto& difficultyClass : Chunks::ChunksByDifficulty)
        EXPECT_EQ(difficultyClass, std::vector<std::string>{"Template"});
    EXPECT_EQ(Chunks::RandomSeedFudge, 360);
    EXPECT_TRUE(Chunks::StarterChunk.empty() && Chunks::FinalChunk.empty() && Chunks::InBetweenChunk.empty());
    EXPECT_TRUE(Chunks::LevelOverride.empty());
}

TEST(ChunksTest, CatalogueSizeByIndex) {
    LevelTestWorld t;
    struct Case {
        int index, size;
    } cases[] = {{0, 3}, {4, 3}, {5, 4}, {9, 4}, {1000, 4}};
    // Indices 4 and 5 sit on either side of the step from three chunks to four; 1000 shows that
    // the size does not go on growing with the index.
    for (const Case& c : cases) EXPECT_EQ(t.Manager().GetLevelSize(c.index), c.size) << "index " << c.index;
}

// ---------------------------------------------------------------------------------------------
// LOAD_SIMPLE and its loop

TEST(ScenarioSimpleTest, IndexZeroRequestsOnlyTheFirstAuthoredLevel) {
    LevelTestWorld t;
    // Simple() selects the simple loader with this loop buffer and returns the manager, so the
    // call can be chained. The last argument of GenerateScenario starts the chain of chunks at the
    // origin again.
    t.Simple(10).GenerateScenario(0, nullptr, true);
    EXPECT_EQ(t.Requested(0), std::vector<std::string>{"J01"});
    EXPECT_EQ(t.Manager().GetScenarioSize(0), 0);  // the simple mode counts nothing
}

// Past the 47 authored levels, the last `buffer` of them repeat. With buffer 10 the loop starts at
// position 47 - 10 = 37: index 47 gives 37 ("B12"), 56 gives 46 ("J33") and 57 is back at 37. A
// buffer of -1 stays on the last level, as 1 does, and 100 behaves like 47, the whole catalogue.
TEST(ScenarioSimpleTest, LoopedLevelsByBuffer) {
    struct Case {
        int buffer, index;
        const char* scene;
    } cases[] = {
        {-1, 0, "J01"},  {-1, 46, "J33"}, {-1, 47, "J33"}, {-1, 48, "J33"}, {-1, 500, "J33"},
        {10, 46, "J33"}, {10, 47, "B12"}, {10, 48, "J23"}, {10, 56, "J33"}, {10, 57, "B12"}, {10, 67, "B12"},
        {47, 47, "J01"}, {47, 48, "J03"}, {47, 93, "J33"}, {47, 94, "J01"}, {100, 47, "J01"}, {100, 48, "J03"},
        {1, 47, "J33"},  {1, 60, "J33"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the requests of one row out of the next.
        LevelTestWorld t;
        t.Simple(c.buffer).GenerateScenario(c.index, nullptr, true);
        EXPECT_EQ(t.Requested(c.index), std::vector<std::string>{c.scene}) << "buffer " << c.buffer << ", index " << c.index;
    }
}

TEST(ScenarioSimpleTest, LoopedPositionsAndBuffer) {
    LevelTestWorld t;
    t.Simple(10);
    EXPECT_EQ(t.Manager().LoppedLevelBuffer(), 10);
    // GetLoopedLevel returns a catalogue position, not a name: 47 and 57 are ten apart and so meet
    // at the same position.
    EXPECT_EQ(t.Manager().GetLoopedLevel(47), 37);
    EXPECT_EQ(t.Manager().GetLoopedLevel(56), 46);
    EXPECT_EQ(t.Manager().GetLoopedLevel(57), 37);
    // A buffer larger than the catalogue is cut to its size, since the loop cannot start before
    // position 0.
    t.Manager().SetLoopedLevelBuffer(60);
    EXPECT_EQ(t.Manager().LoppedLevelBuffer(), 47);
}

TEST(ScenarioSimpleTest, BadLoopBufferIsRefused) {
    LevelTestWorld t;
    // -1 is left out of the refused values because it is the setting that repeats the last level.
    for (int bad : {0, -2, -47}) EXPECT_THROW(t.Manager().SetLoopedLevelBuffer(bad), std::invalid_argument) << bad;
}

TEST(ScenarioSimpleTest, BadLoopBufferInTheSceneIsReportedAndRepeatsTheLastLevel) {
    LevelTestWorld t;
    // The scene has to load before the first call to Manager(), which would otherwise make a
    // manager on demand with the default loader.
    t.World().Scenes().LoadNow("Manager");
    ScenarioManager& manager = t.Manager();
    EXPECT_EQ(manager.GetSceneObject().Name(), "ScenarioManager");  // the configured one was taken
    EXPECT_EQ(manager.GetLoader(), Loader::LOAD_SIMPLE);
    ASSERT_EQ(t.Errors().size(), 1u);
    EXPECT_NE(t.Errors()[0].find("m_loopedLevelbuffer"), std::string::npos) << t.Errors()[0];
    // The refused value is replaced by -1, which is why index 50 below lands on the last level.
    EXPECT_EQ(manager.LoopedLevelBufferSetting(), -1);
    manager.GenerateScenario(50, nullptr, true);
    EXPECT_EQ(t.Requested(50), std::vector<std::string>{"J33"});
}

TEST(ScenarioSimpleTest, FramingChunksAreRequestedAroundTheLevelInOrder) {
    LevelTestWorld t;
    Chunks::StarterChunk = "Start";
    Chunks::InBetweenChunk = "Between";
    Chunks::FinalChunk = "Final";
    // In the simple mode the in-between chunk follows the level even though no second level comes
    // after it. The scaled mode differs: there it stands only between two chunks.
    t.Simple(10).GenerateScenario(1, nullptr, true);
    EXPECT_EQ(t.Requested(1), (std::vector<std::string>{"Start", "J03", "Between", "Final"}));
}

// A catalogue still being authored: a position whose scene is missing or broken builds the
// nearest loadable level before it, says which scene failed, and keeps the level index; the real
// scene is built as soon as it loads.
TEST(ScenarioSimpleTest, AnUnloadableLevelBuildsTheNearestEarlierOne) {
    // Index 4 walks back over the broken entry at 3 to "ChunkShort" at 2, yet the error names the
    // entry at 4, where the search began. Index 5 is past the five entries, so the buffer of -1
    // first turns it into position 4 and the outcome is the same.
    struct Case {
        int index;
        const char* built;
        const char* failing;  // nullptr: no content error
    } cases[] = {
        {0, "ChunkLong", nullptr},  {1, "ChunkLong", "NotAuthored"}, {2, "ChunkShort", nullptr},
        {3, "ChunkShort", "ChunkBroken"}, {4, "ChunkShort", "NotAuthored"}, {5, "ChunkShort", "NotAuthored"},
    };
    for (const Case& c : cases) {
        LevelTestWorld t;
        // "ChunkBroken" is in the build list and "NotAuthored" is not, so the rows cover both a
        // scene that is there but fails and one that does not exist.
        t.World().Scenes().SetBuildList({"ChunkLong", "ChunkShort", "ChunkBroken"});
        Chunks::SimpleLevels = {"ChunkLong", "NotAuthored", "ChunkShort", "ChunkBroken", "NotAuthored"};
        t.Simple(-1).GenerateScenario(c.index, nullptr, true);
        EXPECT_EQ(t.Requested(c.index), std::vector<std::string>{c.built}) << "index " << c.index;
        if (!c.failing) {
            // The message is evaluated only when the check fails, which is when Errors() has a
            // front element to print.
            EXPECT_TRUE(t.Errors().empty()) << "index " << c.index << ": " << t.Errors().front();
            continue;
        }
        ASSERT_EQ(t.Errors().size(), 1u) << "index " << c.index;
        EXPECT_NE(t.Errors()[0].find(std::string("'") + c.failing + "'"), std::string::npos) << t.Errors()[0];
        EXPECT_NE(t.Errors()[0].find(std::string("building '") + c.built + "'"), std::string::npos) << t.Errors()[0];
        t.World().RunFrames(1);
        // The substitute is filed under the index that was asked for, not under the position it
        // was borrowed from.
        ASSERT_EQ(t.Manager().GetChunksForLevel(c.index).size(), 1u) << "index " << c.index;
        EXPECT_EQ(t.Manager().GetChunksForLevel(c.index)[0]->GetSceneObject().Name(), c.built);
    }
}

TEST(ScenarioSimpleTest, NothingLoadableBeforeItRequestsTheCatalogueName) {
    LevelTestWorld t;
    t.World().Scenes().SetBuildList({"ChunkLong"});
    Chunks::SimpleLevels = {"NotAuthored", "ChunkLong"};
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    // The search goes backwards only: "ChunkLong" at position 1 could be loaded but is not taken
    // for index 0.
    EXPECT_EQ(t.Requested(0), std::vector<std::string>{"NotAuthored"});
}

// ---------------------------------------------------------------------------------------------
// Placement

TEST(ScenarioPlacementTest, EachChunkStartsAtTheEndOfThePreviousOne) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong"};
    Chunks::InBetweenChunk = "ChunkShort";
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    // The names are recorded when the request is made, before any chunk object exists.
    EXPECT_TRUE(t.Manager().LoadedChunkNames().count(0));
    t.World().RunFrames(1);  // the scenes come into existence in the next frame

    auto& chunks = t.Manager().GetChunksForLevel(0);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0]->Name(), "ChunkLong");
    EXPECT_EQ(chunks[0]->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(chunks[1]->Name(), "ChunkShort");
    // "ChunkLong" takes up 30 units along z and "ChunkShort" 10, so the second chunk starts at 30
    // and the next free position is 40.
    EXPECT_EQ(chunks[1]->GetTransform().Position(), Vector3(0, 0, 30));
    EXPECT_EQ(ScenarioManager::NextChunkPosition(), Vector3(0, 0, 40));
    // The current position is where this level's chain began, so it stays at the origin although
    // two chunks have been placed.
    EXPECT_EQ(ScenarioManager::CurrentChunkPosition(), Vector3(0, 0, 0));
    // Content under the root moves with it.
    EXPECT_EQ(chunks[0]->GetTransform().Find("Floor")->Position(), Vector3(0, 0, 15));
}

TEST(ScenarioPlacementTest, OffsetsAndContinuedChains) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong", "ChunkShort"};
    Chunks::SCENARIO_START_OFFSET = {0, 5, 0};
    Chunks::CHUNK_BETWEEN_OFFSET = {1, 0, 0};
    Chunks::CHUNK_START_OFFSET = {0, 0, 2};
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    EXPECT_EQ(t.Manager().GetChunksForLevel(0)[0]->GetTransform().Position(), Vector3(0, 5, 0));
    // The sum is the start (0,5,0), the chunk's length (0,0,30), the between offset (1,0,0) and
    // the chunk start offset (0,0,2). The last of these did not move the first chunk; it only
    // shows in the position of the next one.
    EXPECT_EQ(ScenarioManager::NextChunkPosition(), Vector3(1, 5, 32));

    // Without the reset the next level continues where the chain ended, plus the start offset.
    t.Manager().GenerateScenario(1, nullptr, false);
    // The new chain start is recorded by the call itself, before a frame runs, and does not
    // include the start offset, which appears in the chunk's own position: y is 5 here and 10
    // there.
    EXPECT_EQ(ScenarioManager::CurrentChunkPosition(), Vector3(1, 5, 32));
    t.World().RunFrames(1);
    EXPECT_EQ(t.Manager().GetChunksForLevel(1)[0]->GetTransform().Position(), Vector3(1, 10, 32));
}

TEST(ScenarioPlacementTest, ASceneByNameKeepsOrResetsThePosition) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong"};
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    ASSERT_EQ(ScenarioManager::NextChunkPosition(), Vector3(0, 0, 30));

    t.Manager().GenerateSceneByName(1, "ChunkShort", nullptr, false, false);  // continue the chain
    t.World().RunFrames(1);
    EXPECT_EQ(t.Manager().GetChunksForLevel(1)[0]->GetTransform().Position(), Vector3(0, 0, 30));
    EXPECT_EQ(ScenarioManager::CurrentChunkPosition(), Vector3(0, 0, 30));

    // After level 1 the next position is 40 (30 plus a length of 10), so a chunk at 30 proves that
    // the chain went back to its current position.
    t.Manager().GenerateSceneByName(2, "ChunkShort", nullptr, false, true);  // where level 1 started
    t.World().RunFrames(1);
    EXPECT_EQ(t.Manager().GetChunksForLevel(2)[0]->GetTransform().Position(), Vector3(0, 0, 30));

    t.Manager().GenerateSceneByName(3, "ChunkShort", nullptr, true, false);  // back at the origin
    t.World().RunFrames(1);
    EXPECT_EQ(t.Manager().GetChunksForLevel(3)[0]->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_THROW(t.Manager().GetScenarioSize(3), std::out_of_range);  // by name counts no size
}

TEST(ScenarioPlacementTest, ProgressBetweenTheStartAndTheNextChunk) {
    LevelTestWorld t;
    // With equal heights the range is zero, and the result has to be 0 rather than 7 divided by 0.
    EXPECT_EQ(t.Manager().CalculateProgress(7.0f), 0.0f);  // both positions at y = 0
    Chunks::SimpleLevels = {"ChunkRise"};
    Chunks::InBetweenChunk = "ChunkRise";
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    // Two chunks rising 10 each give a range of 20, so height 5 is 5 / 20 = 0.25 and height 30 is
    // 1.5.
    ASSERT_EQ(ScenarioManager::NextChunkPosition(), Vector3(0, 20, 0));
    EXPECT_FLOAT_EQ(t.Manager().CalculateProgress(5.0f), 0.25f);
    EXPECT_FLOAT_EQ(t.Manager().CalculateProgress(30.0f), 1.5f);  // not clamped
}

// ---------------------------------------------------------------------------------------------
// Loaded notification and clean cycle

TEST(ScenarioCleanTest, LoadedCallbackRunsOneFrameLater) {
    LevelTestWorld t;
    int loaded = 0;
    // The catalogue still starts with "J01", which the fixtures' build does not have, so the
    // callback does not depend on a chunk having been created.
    t.Simple(-1).GenerateScenario(0, [&] { ++loaded; }, true);
    EXPECT_EQ(loaded, 0);
    t.World().RunFrames(1);
    EXPECT_EQ(loaded, 1);
    t.World().RunFrames(3);
    EXPECT_EQ(loaded, 1);
}

TEST(ScenarioCleanTest, CleanDestroysUnloadsForgetsAndCallsBackOnce) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong"};
    Chunks::InBetweenChunk = "ChunkShort";
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    // The handles are copied because the clean drops the level's list at once, and a reference
    // into it would no longer be valid. They turn false when their chunks are destroyed.
    engine::Ref<Chunk> first = t.Manager().GetChunksForLevel(0)[0];
    engine::Ref<Chunk> second = t.Manager().GetChunksForLevel(0)[1];
    ASSERT_TRUE(t.World().Scenes().IsLoaded("ChunkLong"));

    int cleaned = 0;
    t.Manager().CleanScenario(0, [&] { ++cleaned; });
    EXPECT_EQ(cleaned, 0);
    EXPECT_THROW(t.Manager().GetChunksForLevel(0), std::out_of_range);  // forgotten at once
    EXPECT_TRUE(t.Manager().LoadedChunkNames().empty());
    EXPECT_EQ(t.Manager().GetScenarioSize(0), 0);  // sizes are never cleared
    t.World().RunFrames(1);
    EXPECT_EQ(cleaned, 1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The unloading of the scenes is checked three frames after the clean; the test does not fix
    // the exact frame in which it happens.
    t.World().RunFrames(2);
    EXPECT_EQ(cleaned, 1);
    EXPECT_FALSE(t.World().Scenes().IsLoaded("ChunkLong"));
    EXPECT_FALSE(t.World().Scenes().IsLoaded("ChunkShort"));
}

TEST(ScenarioCleanTest, CleanThenGenerateTheSameLevelAgain) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong"};
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    bool rebuilt = false;
    // The clean's callback is where the same index may be generated again: by then the old list
    // and names are forgotten, so the new chunk does not mix with them.
    t.Manager().CleanScenario(0, [&] {
        t.Manager().GenerateScenario(0, nullptr, true);
        rebuilt = true;
    });
    // One frame brings the callback, the next creates the scene it requested, and the third is to
    // spare.
    t.World().RunFrames(3);
    ASSERT_TRUE(rebuilt);
    auto& chunks = t.Manager().GetChunksForLevel(0);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_TRUE(chunks[0]);
    EXPECT_EQ(chunks[0]->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(t.World().FindComponents<Chunk>().size(), 1u);  // the old chunk is gone
}

TEST(ScenarioCleanTest, CleaningNothingStillCallsBackOneFrameLater) {
    LevelTestWorld t;
    int calls = 0;
    t.Manager().CleanScenario(7, [&] { ++calls; });
    // Adding 1 in one callback and 10 in the other makes 11 possible only if both ran exactly
    // once.
    t.Manager().CleanAll([&] { calls += 10; });
    EXPECT_EQ(calls, 0);
    t.World().RunFrames(1);
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(t.Errors().empty());
}

TEST(ScenarioCleanTest, CleanAllRemovesEveryLevel) {
    LevelTestWorld t;
    Chunks::SimpleLevels = {"ChunkLong", "ChunkShort"};
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    t.World().RunFrames(1);
    // Generated without the reset, so both levels stand in one chain and two chunks exist before
    // the clean.
    t.Manager().GenerateScenario(1, nullptr, false);
    t.World().RunFrames(1);
    ASSERT_EQ(t.World().FindComponents<Chunk>().size(), 2u);
    t.Manager().CleanAll(nullptr);
    t.World().RunFrames(2);
    EXPECT_TRUE(t.World().FindComponents<Chunk>().empty());
    EXPECT_TRUE(t.Manager().LoadedChunkNames().empty());
    EXPECT_THROW(t.Manager().GetChunksForLevel(1), std::out_of_range);
}

TEST(ScenarioCleanTest, ALevelWhoseScenesNeverLoadedIsOnlyForgotten) {
    LevelTestWorld t;
    t.Simple(-1).GenerateScenario(0, nullptr, true);  // "J01" is not in the fixtures' build
    t.World().RunFrames(1);
    // A level that produced no chunk has no list at all, so the lookup throws instead of returning
    // an empty one.
    EXPECT_THROW(t.Manager().GetChunksForLevel(0), std::out_of_range);
    int calls = 0;
    t.Manager().CleanScenario(0, [&] { ++calls; });
    t.World().RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.Manager().LoadedChunkNames().empty());
}

// ---------------------------------------------------------------------------------------------
// The difficulty modes

TEST(ScenarioDifficultyTest, ScaledValuesFollowTheTargetDifficulty) {
    // The target is index / 5 in whole numbers, and the values lie between two below it, but not
    // under 0, and the target itself. Index 29 has target 5 and gives 3 to 5; index 5 has target 1
    // and gives 0 to 1.
    struct Case {
        int index, size, lowest, highest;
    } cases[] = {{0, 3, 0, 0}, {4, 3, 0, 0}, {5, 4, 0, 1}, {12, 4, 0, 2}, {29, 4, 3, 5}, {30, 4, 4, 6}, {80, 4, 14, 16}};
    for (const Case& c : cases) {
        LevelTestWorld t;
        t.Manager().Configure(Loader::SCALE_DIFFICULTY, nullptr, false);
        for (int run = 0; run < 8; ++run) {
            // Each run starts from a different seed, yet the check below finds the generator
            // seeded with 360 plus the index, 372 for index 12, whatever it held before.
            t.World().GetRandom().Reseed(static_cast<uint32_t>(1000 + run));
            t.Manager().GenerateScenario(c.index, nullptr, true);
            const auto& values = t.Manager().DifficultyArray();
            ASSERT_EQ(values.size(), static_cast<size_t>(c.size)) << "index " << c.index;
            for (int v : values) {
                EXPECT_GE(v, c.lowest) << "index " << c.index;
                EXPECT_LE(v, c.highest) << "index " << c.index;
            }
            EXPECT_EQ(t.Manager().GetScenarioSize(c.index), c.size);
            EXPECT_EQ(t.World().GetRandom().Seed(), static_cast<uint32_t>(360 + c.index));
        }
        // The names add up over the eight runs because nothing is cleaned in between: a level of 4
        // chunks leaves 32.
        EXPECT_EQ(t.Requested(c.index), std::vector<std::string>(static_cast<size_t>(c.size) * 8, "Template"));
    }
}

TEST(ScenarioDifficultyTest, ScaledChunksComeFromTheClassOfEachValue) {
    LevelTestWorld t;
    // The classes differ in length to show the draw's limits: the last entry is never picked
    // unless it is the only one. Class 0 can give "E0" or "E1", class 1 only "M0" and class 2 its
    // single "X".
    Chunks::ChunksByDifficulty = {{{"E0", "E1", "E2"}, {"M0", "M1"}, {"X"}, {}, {"H0", "H1", "H2"}}};
    Chunks::InBetweenChunk = "Gap";
    t.Manager().Configure(Loader::SCALE_DIFFICULTY, nullptr, false);
    // Target 8 gives values from 6 to 8, which are cut to 4, the highest class there is.
    t.Manager().GenerateScenario(40, nullptr, true);  // target 8: every value is class 4
    std::vector<std::string> names = t.Requested(40);
    ASSERT_EQ(names.size(), 7u);  // 4 chunks with 3 gaps between them
    for (size_t i = 0; i < names.size(); ++i) {
        if (i % 2 == 1) {
            EXPECT_EQ(names[i], "Gap");
        } else {
            EXPECT_TRUE(names[i] == "H0" || names[i] == "H1") << names[i];  // never the last entry
        }
    }
    t.Manager().GenerateScenario(10, nullptr, true);  // target 2: classes 0, 1 or 2
    for (const std::string& n : t.Requested(10))
        EXPECT_TRUE(n == "Gap" || n == "E0" || n == "E1" || n == "M0" || n == "X") << n;
}

TEST(ScenarioDifficultyTest, AssureEveryChunkDrawsOnceMore) {
    float afterPlain = 0;
    {
        LevelTestWorld plain;
        plain.Manager().Configure(Loader::SCALE_DIFFICULTY, nullptr, false);
        plain.Manager().GenerateScenario(12, nullptr, true);
        // The generator's next value shows how far it has advanced. Both worlds generate index 12
        // and so seed with 372; one further draw moves the sequence on.
        afterPlain = plain.World().GetRandom().Value();
    }
    LevelTestWorld assured;
    assured.Manager().Configure(Loader::SCALE_DIFFICULTY, nullptr, true);
    assured.Manager().GenerateScenario(12, nullptr, true);
    float afterAssured = assured.World().GetRandom().Value();
    EXPECT_NE(afterPlain, afterAssured);
}

TEST(ScenarioDifficultyTest, OverrideAssetPicksOneChunkPerListedClass) {
    LevelTestWorld t;
    // The picks below show the asset's rows: row 0 names classes 0 and 4, the last row class 2.
    // Here "E1" may be picked although it is the last entry of its class, unlike in the scaled
    // mode.
    Chunks::ChunksByDifficulty = {{{"E0", "E1"}, {"EM"}, {"M0"}, {"MH"}, {"H0"}}};
    Chunks::InBetweenChunk = "Gap";
    auto asset = t.World().Templates().GetAsset<ScenarioDifficulty>("Data/TwoRows");
    t.Manager().Configure(Loader::OVERRIDE_DIFFICULTY, asset, false);
    EXPECT_EQ(t.Manager().GetScenarioDifficulty(), asset);

    t.Manager().GenerateScenario(0, nullptr, true);
    std::vector<std::string> first = t.Requested(0);
    ASSERT_EQ(first.size(), 2u);  // no gap in this mode
    EXPECT_TRUE(first[0] == "E0" || first[0] == "E1");
    EXPECT_EQ(first[1], "H0");
    EXPECT_EQ(t.Manager().GetScenarioSize(0), 0);

    t.Manager().GenerateScenario(9, nullptr, true);  // past the rows: the last row
    EXPECT_EQ(t.Requested(9), std::vector<std::string>{"M0"});
    EXPECT_EQ(t.World().GetRandom().Seed(), 369u);
}

TEST(ScenarioDifficultyTest, OverrideWithoutAssetRequestsNothingButReseeds) {
    LevelTestWorld t;
    // Without an asset there are no rows to choose from, but the seed is still set to 360 + 3.
    t.Manager().GenerateScenario(3, nullptr, true);  // a manager made on demand: OVERRIDE_DIFFICULTY
    EXPECT_EQ(t.Manager().GetLoader(), Loader::OVERRIDE_DIFFICULTY);
    EXPECT_TRUE(t.Requested(3).empty());
    EXPECT_EQ(t.World().GetRandom().Seed(), 363u);
}

TEST(ScenarioDifficultyTest, OverrideNamingAnEmptyClassIsReported) {
    LevelTestWorld t;
    // Classes 0 and 4 are named by row 0, and class 4 is empty here, so "E0" is requested and the
    // other pick is left out.
    Chunks::ChunksByDifficulty = {{{"E0"}, {}, {}, {}, {}}};
    auto asset = t.World().Templates().GetAsset<ScenarioDifficulty>("Data/TwoRows");
    t.Manager().Configure(Loader::OVERRIDE_DIFFICULTY, asset, false);
    t.Manager().GenerateScenario(0, nullptr, true);
    EXPECT_EQ(t.Requested(0), std::vector<std::string>{"E0"});
    int reported = 0;
    // Adding the comparison counts the matching messages. Class 2, which the later row names, is
    // empty as well, so other errors may be in the log and its total size is not checked.
    for (const std::string& e : t.Errors()) reported += e.find("field 'm_difficultyOverride' row 0 names difficulty class 4") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

TEST(ScenarioDifficultyTest, HandWrittenListsReplaceTheDrawsOfTheFirstLevels) {
    LevelTestWorld t;
    // The outer position is the level index: one list, for index 0, holding three names.
    Chunks::LevelOverride = {{"A", "B", "C"}};
    Chunks::InBetweenChunk = "Gap";
    // A recognisable seed, set first, shows whether the level reseeded the generator: it would
    // read 360 afterwards.
    t.World().GetRandom().Reseed(77);
    t.Manager().Configure(Loader::SCALE_DIFFICULTY, nullptr, false);
    t.Manager().GenerateScenario(0, nullptr, true);
    EXPECT_EQ(t.Requested(0), (std::vector<std::string>{"A", "Gap", "B", "Gap", "C"}));
    EXPECT_EQ(t.Manager().GetScenarioSize(0), 3);
    EXPECT_EQ(t.World().GetRandom().Seed(), 77u);  // the list draws nothing

    t.Manager().GenerateScenario(1, nullptr, true);  // past the lists: the mode's own draws
    EXPECT_EQ(t.Manager().GetScenarioSize(1), 3);

    // The simple mode ignores the lists (the names of a regenerated index add up until a clean).
    t.Simple(-1).GenerateScenario(0, nullptr, true);
    // The five names of the first generation are still stored for index 0, so only the last two
    // belong to this call.
    std::vector<std::string> names = t.Requested(0);
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"J01", "Gap"}));
}

}  // namespace
