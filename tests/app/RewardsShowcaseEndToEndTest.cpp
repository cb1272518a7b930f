// The showcase's rewards and rankings pages as a person would try them, headless, through input
// scripts that press the controls the report lists; the unlock store read back from the settings
// file the way an outside tool would, with Python's own sqlite3, base64, gzip and json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"

namespace {

using Json = nlohmann::json;

constexpr const char* CONTROLS = "Pages/RewardsPage/Canvas/Controls/";
constexpr const char* POPUP = "Bootstrap/PopUpCanvas/SafeArea/PopUpProgressReward/";

// Prints the list stored under `key` in the game's bucket, decoded from the settings file.
constexpr const char* DECODE = R"(import base64, gzip, json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM settings WHERE key = 'BUCKET_GAMEPLAYSUBMODULE'").fetchone()
table = json.loads(gzip.decompress(base64.b64decode(json.loads(row[0])["data"])).decode("utf-8"))
print(json.dumps(json.loads(table[sys.argv[2]])["savedList"]))
)";

// What the page's result line says (it is on screen only once it has something to say).
std::string ResultLine(const Json& report) {
    for (const Json& text : report["texts"])
        if (text["path"] == "Pages/RewardsPage/Canvas/Result") return text["text"];
    return "";
}

// Appends the events of `more` to `events`.
void Append(Json& events, const Json& more) {
    for (const Json& e : more) events.push_back(e);
}

class RewardsShowcaseEndToEndTest : public ::testing::Test {
protected:
    using Game = apptest::HeadlessGame;

    // The controls of the showcase with the rewards page open, as the report lists them.
    void SetUp() override {
        Json start = m_game.Run("start", "--scene Showcase --frames 3");
        ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
        m_openTab = Game::Press(start, "Showcase/TabBar/Rewards", 2);
        m_page = m_game.Run("page", "--scene Showcase --frames 6", m_openTab);
        ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
        ASSERT_EQ(m_page["showcase"]["page"], "Rewards");
    }
    // A run that opens the rewards page, then presses the page's controls named in `presses`, one
    // every 6 frames from frame 8, then `extra` events; ends `tail` frames after the last press.
    Json Press(const std::string& name, const std::vector<std::string>& presses, int tail = 10,
               const Json& extra = Json::array(), const std::string& data = "data") {
        Json events = m_openTab;
        int frame = 8;
        for (const std::string& control : presses) {
            Append(events, Game::Press(m_page, CONTROLS + control, frame));
            frame += 6;
        }
        Append(events, extra);
        Json report = m_game.Run(name, "--scene Showcase --frames " + std::to_string(frame + tail), events, data);
        EXPECT_EQ(m_game.Status(), 0) << m_game.Errors();
        EXPECT_EQ(report["handlerErrors"], 0) << name;
        for (const Json& line : report["log"]) EXPECT_EQ(line["level"], "info") << name << ": " << line.dump();
        return report;
    }
    // A tap on a button of the progress-reward pop-up's unlocked flow at `frame`. Where it is comes
    // from a run of its own in a data folder of its own, which leaves the shared store as it was.
    Json TapInEarnedOffer(const std::string& button, int frame) {
        Json probe = Press("probe", {"AddProgress", "AddProgress", "ProgressReward"}, 110, Json::array(), "probe");
        return Game::Press(probe, std::string(POPUP) + "Panel/" + button, frame);
    }
    // The stored list, decoded outside the game.
    Json StoredList(const std::string& key) {
        std::string script = m_game.Write("decode.py", DECODE);
        std::string out = m_game.Path("decoded.json");
        std::string command = "python3 '" + script + "' '" + m_game.Path("data/settings.sqlite3") + "' " + key + " >'" + out + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }

    Game m_game{"rewards"};
    Json m_openTab;
    Json m_page;
};

TEST_F(RewardsShowcaseEndToEndTest, UnlockEquipAndDeclineThenEverythingSeenOffersTheDeclinedOneAgain) {
    // A fresh player owns the cap.
    EXPECT_EQ(m_page["unlocks"]["unlocked"], Json::array({"cap"}));
    EXPECT_EQ(m_page["unlocks"]["current"], "cap");

    // "Unlock next": the beanie, equipped, on disk before the game closes, and there after a restart.
    Json unlocked = Press("unlock", {"UnlockNext"});
    EXPECT_EQ(unlocked["unlocks"]["unlocked"], Json::array({"cap", "beanie"}));
    EXPECT_EQ(unlocked["unlocks"]["current"], "beanie");
    EXPECT_EQ(StoredList("unlocked_itemsshowcase"), Json::array({"cap", "beanie"}));
    Json restarted = Press("restart", {});
    EXPECT_EQ(restarted["unlocks"]["unlocked"], Json::array({"cap", "beanie"}));
    EXPECT_EQ(restarted["unlocks"]["current"], "beanie");

    // Equip previous and next step over the locked items.
    EXPECT_EQ(Press("previous", {"EquipPrevious"})["unlocks"]["current"], "cap");
    EXPECT_EQ(Press("next", {"EquipNext"})["unlocks"]["current"], "beanie");

    // Two levels fill the party hat to 70; the progress-reward pop-up adds the third and offers
    // it, and it is declined.
    const Json noThanks = TapInEarnedOffer("NoThanksButton", 130);
    ASSERT_FALSE(noThanks.empty());
    Json declined = Press("declined", {"AddProgress", "AddProgress", "ProgressReward"}, 120, noThanks);
    EXPECT_EQ(declined["unlocks"]["skipped"], Json::array({"party"}));
    EXPECT_EQ(declined["rewards"]["party"], 0.0);
    EXPECT_EQ(declined["popups"]["active"], 0);
    EXPECT_EQ(ResultLine(declined), "Party hat turned down: it comes round again later");

    // The other five unlocked one by one: once every item has been seen, the party hat is
    // neither skipped nor seen any more, and it is the next one offered.
    Json rest = Press("rest", {"UnlockNext", "UnlockNext", "UnlockNext", "UnlockNext", "UnlockNext"});
    EXPECT_EQ(rest["unlocks"]["unlocked"],
              Json::array({"cap", "beanie", "tophat", "sombrero", "helmet", "wizard", "crown"}));
    EXPECT_EQ(rest["unlocks"]["skipped"], Json::array());
    const Json seen = rest["unlocks"]["seen"];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "party"), 0);
    Json last = Press("last", {"UnlockNext"});
    EXPECT_EQ(last["unlocks"]["unlocked"].back(), "party");
    EXPECT_EQ(StoredList("unlocked_itemsshowcase").size(), 8u);
    // With nothing left to offer, the progress reward says so in words.
    EXPECT_EQ(ResultLine(Press("nothing", {"ProgressReward"})), "No pop-up: nothing is on offer");
}

TEST_F(RewardsShowcaseEndToEndTest, TheTrackFillsInThePopUpAndAnEarnedItemIsUnlockedByItsVideo) {
    // 35 points a level: in progress twice (the pop-up closes by itself), earned the third time.
    for (float fill : {35.0f, 70.0f}) {
        Json level = Press("level", {"ProgressReward"}, 230);
        EXPECT_EQ(level["rewards"]["beanie"], fill);
        EXPECT_EQ(level["popups"]["active"], 0);
        EXPECT_EQ(level["unlocks"]["unlocked"], Json::array({"cap"}));
        EXPECT_EQ(ResultLine(level), "Beanie at " + std::to_string(static_cast<int>(fill)) + "%: not earned yet");
    }
    const Json video = TapInEarnedOffer("VideoButton", 130);
    ASSERT_FALSE(video.empty());
    Json watched = Press("watched", {"ProgressReward"}, 150, video);
    EXPECT_EQ(watched["rewards"]["beanie"], 100.0);
    EXPECT_EQ(watched["popups"]["active"], 0);
    EXPECT_EQ(watched["unlocks"]["unlocked"], Json::array({"cap", "beanie"}));
    EXPECT_EQ(watched["unlocks"]["current"], "beanie");
    EXPECT_EQ(ResultLine(watched), "Beanie unlocked: the video was watched");
}

TEST_F(RewardsShowcaseEndToEndTest, TheCosmeticUnlockPopUpAwardsItsPrizeWhenCollected) {
    Json open = Press("open", {"CosmeticUnlock"}, 60);
    EXPECT_EQ(open["popups"]["active"], 1);
    EXPECT_EQ(open["unlocks"]["unlocked"], Json::array({"cap"}));
    const Json collect = Game::Press(open, "Bootstrap/PopUpCanvas/SafeArea/PopUpCosmeticUnlock/Panel/CloseButton", 70);
    Json collected = Press("collected", {"CosmeticUnlock"}, 80, collect);
    EXPECT_EQ(collected["popups"]["active"], 0);
    EXPECT_EQ(collected["unlocks"]["unlocked"], Json::array({"cap", "beanie"}));
    EXPECT_EQ(collected["unlocks"]["current"], "beanie");
}

bool Sorted(const Json& rows) {
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i - 1]["points"].get<int>() < rows[i]["points"].get<int>()) return false;
    return true;
}

int LocalPoints(const Json& rows) {
    for (const Json& r : rows)
        if (r["local"] == true) return r["points"].get<int>();
    return -1;
}

TEST(RankingsShowcaseEndToEndTest, BotsAndTheLocalPlayerRaceAndTheRankingStaysSorted) {
    apptest::HeadlessGame game("rankings");
    Json start = game.Run("start", "--scene Showcase --frames 3");
    const Json tab = apptest::HeadlessGame::Press(start, "Showcase/TabBar/Rankings", 2);
    Json early = game.Run("early", "--scene Showcase --frames 20", tab);
    Json later = game.Run("later", "--scene Showcase --frames 200", tab);
    ASSERT_EQ(game.Status(), 0) << game.Errors();
    for (const Json* report : {&early, &later}) {
        const Json& rows = (*report)["rankings"];
        ASSERT_EQ(rows.size(), 13u);
        EXPECT_TRUE(Sorted(rows)) << rows.dump();
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Json& r) { return r["local"] == true; }), 1);
        for (const Json& row : rows) EXPECT_FALSE(row["name"].get<std::string>().empty());
        for (const Json& line : (*report)["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
    }
    int earlyTotal = 0, laterTotal = 0;
    for (const Json& r : early["rankings"]) earlyTotal += r["points"].get<int>();
    for (const Json& r : later["rankings"]) laterTotal += r["points"].get<int>();
    EXPECT_GT(laterTotal, earlyTotal + 180 * 2);  // two bots gain a point or more every frame

    // The same script is the same race; "+100 for me" moves the local player up by 100.
    EXPECT_EQ(game.Run("again", "--scene Showcase --frames 200", tab)["rankings"], later["rankings"]);
    Json page = game.Run("page", "--scene Showcase --frames 10", tab);
    Json boost = tab;
    Append(boost, apptest::HeadlessGame::Press(page, "Pages/RankingsPage/Canvas/AddPoints", 12));
    Json boosted = game.Run("boosted", "--scene Showcase --frames 14", boost);
    Json plain = game.Run("plain", "--scene Showcase --frames 14", tab);
    EXPECT_EQ(LocalPoints(boosted["rankings"]), LocalPoints(plain["rankings"]) + 100);
}

}  // namespace
