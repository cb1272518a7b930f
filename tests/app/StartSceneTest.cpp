// The scene a run starts on (--scene): a level's chunk scene is refused before anything loads,
// naming what starts a run on it, instead of starting without the managers it reports to.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "platform/scene/ContentError.h"
#include "support/TempFolder.h"

namespace {

struct StartSceneCase {
    const char* scene;
    const char* refusal;  // part of the error, or nullptr: it starts
};

TEST(StartSceneTest, AChunkSceneIsRefusedAndTheOthersStartWithoutErrors) {
    const StartSceneCase cases[] = {
        {"J01", "scene 'J01' is a level's chunk scene, which the game builds into a level; --level J01 starts a run on it"},
        {"B08", "--level B08 starts a run on it"},
        {"Template", "scene 'Template' is a level's chunk scene, which the game builds into a level; it cannot start a run"},
        {"Startup", nullptr},
        {"Showcase", nullptr},
    };
    for (const StartSceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        testsupport::TempFolder data("start-scene");
        SessionOptions options;
        options.dataDirectory = data.Root();
        options.startScene = c.scene;
        GameSession session(options);
        if (c.refusal) {
            try {
                session.Start();
                ADD_FAILURE() << "started";
            } catch (const engine::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            }
            EXPECT_EQ(session.GetWorld().ObjectCount(), 0u) << "nothing was loaded";
            continue;
        }
        session.Start();
        session.GetWorld().RunFrames(10);
        EXPECT_EQ(session.GetWorld().HandlerErrorCount(), 0);
    }
}

}  // namespace
