// The economy page of the toolkit showcase, played headless with input scripts as a player would
// with the mouse: its controls are found by name in the report's "buttons" and pressed at the
// centre of their rects; restarts are second runs on the same data folder.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>

#include "app/HeadlessGame.h"
#include "platform/text/ScopedLocale.h"

namespace {

using Json = nlohmann::json;

constexpr int64_t T = 1'700'000'000'000;  // the wall clock of the first run, ms since 1970
constexpr const char* PAGE = "Pages/EconomyPage/Canvas/";
constexpr const char* ECONOMY_TAB = "Showcase/TabBar/Economy";
constexpr const char* CONTINUE = "Bootstrap/PopUpCanvas/SafeArea/OfflineEarningsPopUp/Panel/ContinueButton";

// The texts on screen whose path starts with `prefix`, by the rest of their path.
std::map<std::string, Json> TextsUnder(const Json& report, const std::string& prefix) {
    std::map<std::string, Json> out;
    for (const Json& text : report["texts"]) {
        const std::string path = text["path"];
        if (path.rfind(prefix, 0) == 0) out[path.substr(prefix.size())] = text;
    }
    return out;
}

bool Overlap(const Json& a, const Json& b) {
    auto span = [](const Json& r, const char* at, const char* size) {
        return std::pair{r[at].get<double>(), r[at].get<double>() + r[size].get<double>()};
    };
    auto [ax0, ax1] = span(a, "x", "width");
    auto [bx0, bx1] = span(b, "x", "width");
    auto [ay0, ay1] = span(a, "y", "height");
    auto [by0, by1] = span(b, "y", "height");
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

class EconomyShowcaseEndToEndTest : public ::testing::Test {
protected:
    // Where the controls of the page and of the offline-earnings pop-up are: from a run that shows
    // the tab bar and one that shows both. The layout is the same in every run.
    static void SetUpTestSuite() {
        apptest::HeadlessGame probe("economy-layout");
        Keep(probe.Run("tabs", "--scene Showcase --frames 3"));
        Json events = apptest::HeadlessGame::Press(s_layout, ECONOMY_TAB, 2);
        events.push_back({{"frame", 10}, {"type", "pause"}});
        events.push_back({{"frame", 11}, {"type", "clock"}, {"advanceMs", 120000}});
        events.push_back({{"frame", 12}, {"type", "resume"}});
        Keep(probe.Run("page", "--scene Showcase --frames 20", events));
    }
    static void Keep(const Json& report) {
        if (report.is_object() && report.contains("buttons"))
            for (const Json& button : report["buttons"]) s_layout["buttons"].push_back(button);
    }

    // A press and release of the control `path` at `frame` in the next run.
    void Tap(const std::string& path, int frame) {
        for (Json& event : apptest::HeadlessGame::Press(s_layout, path, frame)) m_events.push_back(std::move(event));
    }
    void TapOnPage(const std::string& control, int frame) { Tap(PAGE + control, frame); }
    void At(int frame, Json event) {
        event["frame"] = frame;
        m_events.push_back(std::move(event));
    }
    // A start of the showcase after the last run quit, for `frames` frames with the events added
    // since, the wall clock starting at `clockMs`; its report, checked for errors.
    Json Run(int frames, int64_t clockMs = T) {
        std::string name = "run" + std::to_string(m_runs++);
        Json report = m_game.Run(name, "--scene Showcase --frames " + std::to_string(frames) + " --clock-ms " +
                                           std::to_string(clockMs), m_events);
        m_events = Json::array();
        EXPECT_EQ(m_game.Status(), 0) << name << ": " << m_game.Errors();
        if (!report.is_object()) return Json::object();
        EXPECT_EQ(report["handlerErrors"], 0) << name;
        for (const Json& line : report["log"]) EXPECT_EQ(line["level"], "info") << name << ": " << line.dump();
        return report;
    }

    static Json Upgrade(const Json& report, const std::string& name) {
        for (const Json& upgrade : report["upgrades"]["registered"])
            if (upgrade["name"] == name) return upgrade;
        ADD_FAILURE() << "no upgrade " << name << " in " << report["upgrades"].dump();
        return Json::object();
    }
    static Json Store(const Json& report, const std::string& key) {
        return report["store"]["BUCKET_GAMEPLAYSUBMODULE"].value(key, Json());
    }

    static inline Json s_layout = {{"buttons", Json::array()}};
    // The runs inherit it: amounts are written "1,200 coins" whatever the machine's language.
    texttest::ScopedLocale m_locale{"en_US.UTF-8"};
    apptest::HeadlessGame m_game{"economy"};
    Json m_events = Json::array();
    int m_runs = 0;
};

TEST_F(EconomyShowcaseEndToEndTest, AnUpgradeBoughtWithCoinsKeepsItsLevelAndTheCoinsThroughARestart) {
    Tap(ECONOMY_TAB, 2);
    TapOnPage("Grants/Coins1000", 10);
    TapOnPage("Upgrades/IdleIncome", 20);
    Json bought = Run(40);
    EXPECT_EQ(bought["bank"]["money"], 900);
    // The purchase's "+1 level" shows in the card's free space, over none of its other texts.
    auto card = TextsUnder(bought, std::string(PAGE) + "Upgrades/IdleIncome/");
    ASSERT_TRUE(card.count("UpgradeBurst")) << "no +1 level on screen";
    EXPECT_EQ(card["UpgradeBurst"]["text"], "+1 level");
    for (const char* other : {"Name", "Level", "Value", "Price/Cost"}) {
        ASSERT_TRUE(card.count(other)) << other;
        EXPECT_FALSE(Overlap(card["UpgradeBurst"]["rect"], card[other]["rect"])) << "the burst covers " << other;
    }
    // One way of writing coins: the counter, the prices and the income all say "coins".
    for (const auto& [path, text] : TextsUnder(bought, PAGE))
        EXPECT_EQ(text["text"].get<std::string>().find('$'), std::string::npos) << path << ": " << text["text"];
    const std::string counter = TextsUnder(bought, PAGE)["Counters/Coins/Amount"].value("text", "");
    EXPECT_TRUE(counter.ends_with(" coins")) << counter;  // still counting towards 900
    EXPECT_EQ(card["Price/Cost"]["text"], "150 coins");
    Json upgrade = Upgrade(bought, "OfflineEarnings");
    EXPECT_EQ(upgrade["level"], 1);
    EXPECT_EQ(upgrade["cost"], 150);
    EXPECT_EQ(upgrade["costText"], "150 coins");
    EXPECT_EQ(upgrade["valueText"], "15 coins a minute away");
    EXPECT_EQ(Upgrade(bought, "QuickFuse")["level"], 0);
    EXPECT_EQ(Store(bought, "upgrade_purchasedOfflineEarnings"), 1);
    EXPECT_EQ(Store(bought, "upgrade_afford_costOfflineEarnings"), 0);

    Tap(ECONOMY_TAB, 2);
    Json restarted = Run(10);
    EXPECT_EQ(restarted["bank"]["money"], 900);
    EXPECT_EQ(Upgrade(restarted, "OfflineEarnings")["level"], 1);
    EXPECT_EQ(Store(restarted, "upgrade_manager_upgradeOfflineEarnings"), 1);
}

// Gains reach the device within their frame, not at the next pause: a game killed (SIGKILL, no
// quit) right after a purchase, a grant of gems and of XP keeps them all, and the purchase's coins
// and level are never stored one without the other.
TEST_F(EconomyShowcaseEndToEndTest, AGameKilledAfterAPurchaseKeepsItAndEveryGainBeforeIt) {
    Tap(ECONOMY_TAB, 2);
    TapOnPage("Grants/Coins1000", 10);
    TapOnPage("Grants/Gems25", 14);
    TapOnPage("Grants/XP40", 18);
    TapOnPage("Upgrades/IdleIncome", 22);
    const std::string settings = m_game.Path("data/settings.sqlite3");
    pid_t pid = m_game.Start("killed", "--scene Showcase --frames 100000000 --clock-ms " + std::to_string(T), m_events);
    m_events = Json::array();
    // No pause, no quit: the run goes on idling until it is killed.
    bool bought = false;
    for (int i = 0; i < 1200 && !bought; ++i) {
        auto table = apptest::HeadlessGame::StoredTable(settings, "BUCKET_GAMEPLAYSUBMODULE");
        auto money = table.find("simple_bank_money");
        auto level = table.find("upgrade_manager_upgradeOfflineEarnings");
        bool charged = money != table.end() && money->second.IsString() && money->second.AsString() == "900";
        bool raised = level != table.end() && level->second.IsInt() && level->second.AsInt() == 1;
        EXPECT_EQ(charged, raised) << "the coins and the level are stored together";
        bought = charged && raised;
        if (!bought) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(bought) << "the purchase never reached the settings file while the game ran";
    kill(pid, SIGKILL);
    m_game.Wait(pid);

    Tap(ECONOMY_TAB, 2);
    Json after = Run(10);
    EXPECT_EQ(after["bank"]["money"], 900);
    EXPECT_EQ(after["bank"]["resources"]["Gems"], 25);
    EXPECT_EQ(after["experience"]["xp"], 40);
    EXPECT_EQ(Upgrade(after, "OfflineEarnings")["level"], 1);
    EXPECT_EQ(Store(after, "upgrade_purchasedOfflineEarnings"), 1);
}

TEST_F(EconomyShowcaseEndToEndTest, ThirtyMinutesAwayOfferTheirCoinsAndContinuePaysThem) {
    Tap(ECONOMY_TAB, 2);
    At(20, {{"type", "pause"}});
    At(21, {{"type", "clock"}, {"advanceMs", 30 * 60 * 1000}});
    At(22, {{"type", "resume"}});
    Json offered = Run(40);
    Json offline = offered["upgrades"]["offlineEarnings"];
    EXPECT_EQ(offline["offerShowing"], true);
    EXPECT_EQ(offline["offer"], (Json{{"amount", 300}, {"text", "300 coins"}}));  // 30 minutes of 10 a minute
    EXPECT_EQ(offered["popups"]["active"], 1);
    EXPECT_EQ(offered["bank"]["money"], 0);

    // The same again, then continue: paid once, the stamp reset to the time of collecting.
    Tap(ECONOMY_TAB, 2);
    At(20, {{"type", "pause"}});
    At(21, {{"type", "clock"}, {"advanceMs", 30 * 60 * 1000}});
    At(22, {{"type", "resume"}});
    Tap(CONTINUE, 40);
    Tap(CONTINUE, 45);  // on the closing pop-up, or after it: nothing more
    Json paid = Run(70, T + 3'600'000);
    EXPECT_EQ(paid["bank"]["money"], 300);
    EXPECT_EQ(paid["popups"]["active"], 0);
    EXPECT_EQ(paid["upgrades"]["offlineEarnings"]["offerShowing"], false);
}

TEST_F(EconomyShowcaseEndToEndTest, TimeAwayBetweenTwoRunsIsOfferedWhenThePageStarts) {
    Tap(ECONOMY_TAB, 2);
    Json first = Run(30);  // quitting stores the moment the player left
    EXPECT_EQ(first["upgrades"]["offlineEarnings"]["offer"], Json());

    Tap(ECONOMY_TAB, 2);
    Json back = Run(10, T + 30 * 60 * 1000 + 30 * 1000);
    EXPECT_EQ(back["upgrades"]["offlineEarnings"]["offer"]["amount"], 300);

    Tap(ECONOMY_TAB, 2);
    Json tooLong = Run(10, T + 10LL * 3600 * 1000);  // capped at two hours
    EXPECT_EQ(tooLong["upgrades"]["offlineEarnings"]["offer"]["amount"], 1200);
    EXPECT_EQ(tooLong["upgrades"]["offlineEarnings"]["offer"]["text"], "1,200 coins");
}

TEST_F(EconomyShowcaseEndToEndTest, ExperienceGainsALevelAndKeepsItThroughARestart) {
    Tap(ECONOMY_TAB, 2);
    for (int frame : {10, 14, 18}) TapOnPage("Grants/XP40", frame);
    Json levelled = Run(30);
    EXPECT_EQ(levelled["experience"]["level"], 1);
    EXPECT_EQ(levelled["experience"]["xp"], 120);
    EXPECT_EQ(levelled["experience"]["target"], 250);
    EXPECT_NEAR(levelled["experience"]["progress"].get<double>(), 20.0 / 150.0, 1e-6);
    EXPECT_EQ(levelled["settings"]["current_level"], 1);
    EXPECT_EQ(levelled["settings"]["current_xp"], 120);

    Tap(ECONOMY_TAB, 2);
    Json restarted = Run(10);
    EXPECT_EQ(restarted["experience"]["level"], 1);
    EXPECT_EQ(restarted["experience"]["xp"], 120);
}

// A game ended without a point beats nothing: the panel shows the three scores and no badge.
TEST_F(EconomyShowcaseEndToEndTest, AGameEndedWithoutARecordShowsTheRecordsItDidNotBeat) {
    Tap(ECONOMY_TAB, 2);
    TapOnPage("Grants/EndGame", 20);
    auto panel = TextsUnder(Run(40), std::string(PAGE) + "Results/Panel/");
    for (const char* shown : {"Score/Value", "Best/Value", "RunBest/Value"}) EXPECT_EQ(panel[shown]["text"], "0") << shown;
    EXPECT_EQ(panel["NoRecord"]["text"], "No record this time");
    EXPECT_EQ(panel.count("NewBest/Label") + panel.count("NewRunBest/Label"), 0u);
}

TEST_F(EconomyShowcaseEndToEndTest, EndingAGameSetsTheBestScoreWhichOutlastsTheRunsBest) {
    Tap(ECONOMY_TAB, 2);
    TapOnPage("Grants/Points10", 10);
    TapOnPage("Grants/Points10", 14);
    TapOnPage("Grants/EndGame", 20);
    Json ended = Run(40);
    Json scores = ended["scores"];
    EXPECT_EQ(scores["placement"], "Detaulf");
    EXPECT_EQ(scores["score"], 0);
    EXPECT_EQ(scores["bestScore"], 20);
    EXPECT_EQ(scores["bestSessionScore"], 20);
    EXPECT_EQ(ended["settings"]["bestScoreDetaulf"], 20);
    EXPECT_EQ(ended["sounds"].dump().find("NewRecord") != std::string::npos, true) << ended["sounds"].dump();
    // The panel marks the new best where the records it beats stood: no best of 0 beside it.
    auto panel = TextsUnder(ended, std::string(PAGE) + "Results/Panel/");
    EXPECT_EQ(panel["Score/Value"]["text"], "20");
    EXPECT_EQ(panel["NewBest/Label"]["text"], "New best!");
    for (const char* beaten : {"Best/Value", "Best/Caption", "RunBest/Value", "RunBest/Caption", "NoRecord", "Tip"})
        EXPECT_EQ(panel.count(beaten), 0u) << beaten << " shows beside the new best";

    Tap(ECONOMY_TAB, 2);
    Json restarted = Run(10);
    EXPECT_EQ(restarted["scores"]["bestScore"], 20);
    EXPECT_EQ(restarted["scores"]["bestSessionScore"], 0);  // the run's best is the run's own
}

}  // namespace
