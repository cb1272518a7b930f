#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "support/TempFolder.h"

namespace {

// The headless game from the start-up scene: a tap on the game screen's retry control (top right;
// 475, 885 on the 540 x 960 headless screen) goes through the game-over screen's reset wipe back
// to a fresh game screen on the same level.
TEST(RetryEndToEndTest, TheRetryControlRebuildsTheLevelBehindTheWipe) {
    testsupport::TempFolder data("retry-e2e");
    HeadlessOptions options;
    options.session.dataDirectory = data.Root();
    options.frames = 150;
    InputScript script = InputScript::Parse(R"({"events": [
        {"frame": 30, "type": "down", "x": 475, "y": 885},
        {"frame": 31, "type": "up", "x": 475, "y": 885}]})",
                                            "retry script");
    nlohmann::ordered_json report = HeadlessRunner(options).Run(script);

    EXPECT_EQ(report["handlerErrors"], 0);
    EXPECT_EQ(report["screens"], nlohmann::ordered_json::array({"GameScreen"}));
    EXPECT_EQ(report["level"]["index"], 0);
    EXPECT_EQ(report["level"]["inputEnabled"], true);

    // Pouring: on with the first game screen, off with the game-over screen at the tap, on again
    // with the new game screen when the wipe ends, 1.0 s (60 frames) later.
    std::vector<std::pair<long, bool>> toggles;
    for (const auto& e : report["events"])
        if (e["event"] == "ToggleInputEnabledEvent") toggles.emplace_back(e["frame"].get<long>(), e["argument"].get<bool>());
    ASSERT_EQ(toggles.size(), 3u) << report["events"].dump();
    EXPECT_TRUE(toggles[0].second);
    EXPECT_FALSE(toggles[1].second);
    EXPECT_GE(toggles[1].first, 30);
    EXPECT_LE(toggles[1].first, 32);
    EXPECT_TRUE(toggles[2].second);
    EXPECT_NEAR(static_cast<double>(toggles[2].first - toggles[1].first), 60.0, 2.0);
    for (const auto& e : report["events"]) EXPECT_NE(e["event"], "GameOver");  // a retry is no loss
}

}  // namespace
