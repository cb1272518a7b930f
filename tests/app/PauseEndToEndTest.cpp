// The pause in the built game, headless: the back button on the game screen opens the settings
// pop-up, and while it is open the level's time stands still, the fire, the barrel's fuse, the
// physics and the verdict with it; closed, the level goes on from where it stood, so the run is
// the unpaused run shifted by the pause, event for event.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"

namespace {

using apptest::HeadlessGame;
using Json = nlohmann::json;

// The J01 solution's stroke and firing (assets/Scenes/J01.solution.json), 30 frames in.
Json WinLevelOne() {
    return Json::parse(R"([
      {"frame": 40, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5], [0, -0.6], [0, 0.3], [0, 1.2], [0, 2.1], [0, 2.7]]},
      {"frame": 90, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6}])");
}

// The gameplay events after frame `from`: name and frame.
std::vector<std::pair<std::string, long>> EventsAfter(const Json& report, long from) {
    std::vector<std::pair<std::string, long>> out;
    for (const Json& e : report["events"])
        if (e["frame"].get<long>() > from && e["event"] != "GunpowderSpawnedEvent")
            out.emplace_back(e["event"].get<std::string>(), e["frame"].get<long>());
    return out;
}

TEST(PauseEndToEndTest, BackOnTheGameScreenPausesTheLevelUntilThePopUpCloses) {
    HeadlessGame game("pause");
    Json straight = game.Run("straight", "--frames 700", WinLevelOne(), "straight-data");
    ASSERT_EQ(game.Status(), 0) << game.Errors();

    // The fire is lit at frame 96 and reaches the barrel, whose fuse burns a second of real time,
    // about 30 frames later. Back opens the pause while the fire runs along the trail, or while the
    // fuse burns, and closes it 300 frames later (its outro runs 0.2 s, in real time).
    for (long open : {100L, 150L}) {
        SCOPED_TRACE("paused at frame " + std::to_string(open));
        Json events = WinLevelOne();
        events.push_back({{"frame", open}, {"type", "back"}});
        events.push_back({{"frame", open + 300}, {"type", "back"}});
        std::string name = "paused-" + std::to_string(open);
        Json paused = game.Run(name, "--frames 1000", events, name + "-data");
        ASSERT_EQ(game.Status(), 0) << game.Errors();
        EXPECT_EQ(paused["handlerErrors"], 0);
        ASSERT_EQ(paused["popups"]["shown"].size(), 1u) << paused["popups"].dump();
        EXPECT_EQ(paused["popups"]["shown"][0]["name"], "PopUpSettings");
        EXPECT_EQ(paused["popups"]["shown"][0]["frame"], open);
        EXPECT_EQ(paused["popups"]["active"], 0);

        // Nothing happened under the pop-up, and after it everything came as in the straight run,
        // as many frames later as the pause lasted: 300 frames and the outro's 12.
        auto before = EventsAfter(straight, open), after = EventsAfter(paused, open);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(after.size(), before.size()) << paused["events"].dump();
        const long pause = 312;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].first, before[i].first);
            EXPECT_EQ(after[i].second, before[i].second + pause) << after[i].first;
        }
        EXPECT_EQ(paused["level"]["index"], 1);

        // Stopped in the middle of the pause: the enemy still standing, no verdict yet.
        Json held = game.Run(name + "-held", "--frames " + std::to_string(open + 250), events, name + "-held-data");
        EXPECT_EQ(held["popups"]["active"], 1);
        EXPECT_EQ(held["level"]["enemiesStanding"], 1);
        EXPECT_TRUE(EventsAfter(held, open).empty()) << held["events"].dump();
    }
}

}  // namespace
