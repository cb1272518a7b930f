/*
 * Checks the SceneHelper calls that validate, load, unload and reload scenes by name. They take no
 * world, so each test first makes a LevelTestWorld for them to act on. Loads and unloads take
 * effect in later frames, hence RunFrames between a call and its check.
 */
#include "level/SceneHelper.h"

#include <gtest/gtest.h>

#include "level/LevelTestWorld.h"

using ZDGameplay::SceneHelper;

namespace {

TEST(SceneHelperTest, OnlyBuildScenesWithAFileAreValid) {
    LevelTestWorld t;
    t.World().Scenes().SetBuildList({"ChunkLong", "Ghost"});
    // Being listed and having a file are both required: "Ghost" is listed without a file,
    // "ChunkShort" has a file but is not listed, and a path is not accepted in place of a listed
    // name.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"ChunkLong", true}, {"Ghost", false}, {"ChunkShort", false}, {"../level/Scenes/ChunkLong", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(SceneHelper::IsSceneValid(c.name), c.valid) << c.name;
}

TEST(SceneHelperTest, LoadAndUnloadByName) {
    LevelTestWorld t;
    EXPECT_FALSE(SceneHelper::LoadSceneByName("Nowhere", SceneHelper::LoadSceneMode::Additive));
    EXPECT_TRUE(SceneHelper::LoadSceneByName("ChunkShort", SceneHelper::LoadSceneMode::Additive));
    EXPECT_FALSE(SceneHelper::UnloadScene("ChunkShort"));  // not in existence before the next frame
    t.World().RunFrames(1);
    EXPECT_TRUE(t.World().Scenes().IsLoaded("ChunkShort"));
    EXPECT_TRUE(SceneHelper::UnloadScene("ChunkShort"));
    t.World().RunFrames(2);
    EXPECT_FALSE(t.World().Scenes().IsLoaded("ChunkShort"));
    EXPECT_FALSE(SceneHelper::UnloadScene("ChunkShort"));
}

TEST(SceneHelperTest, ASingleLoadAndAReloadReplaceTheLoadedScenes) {
    LevelTestWorld t;
    t.World().Scenes().LoadNow("ChunkLong");
    t.World().Scenes().LoadNow("ChunkShort");
    EXPECT_TRUE(SceneHelper::LoadSceneByName("ChunkRise", SceneHelper::LoadSceneMode::Single));
    t.World().RunFrames(2);
    EXPECT_FALSE(t.World().Scenes().IsLoaded("ChunkLong"));
    EXPECT_FALSE(t.World().Scenes().IsLoaded("ChunkShort"));
    ASSERT_TRUE(t.World().Scenes().IsLoaded("ChunkRise"));

    // The reloaded object has the same name, so only the old Ref turning false shows that it was
    // replaced.
    engine::Ref<engine::SceneObject> before = t.World().FindObject("ChunkRise");
    SceneHelper::ReloadScene();
    t.World().RunFrames(2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(t.World().Scenes().IsLoaded("ChunkRise"));
    EXPECT_NE(t.World().FindObject("ChunkRise"), nullptr);
}

}  // namespace
