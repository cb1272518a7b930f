// The economy page of the toolkit showcase, played headless with input scripts as a player would
// with the mouse: its controls are found by name in the report's "buttons" and pressed at the
// centre of their rects; restarts are second runs on the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int64_t T = 1'700'000'000'000;  // the wall clock of the first run, ms since 1970
constexpr const char* PAGE = "Pages/EconomyPage/Canvas/";
constexpr const char* ECONOMY_TAB = "Showcase/TabBar/Economy";
constexpr const char* CONTINUE = "Bootstrap/PopUpCanvas/SafeArea/OfflineEarningsPopUp/Panel/ContinueButton";

// Runs of the showcase on one data folder: each run is a start of the game after the last one
// quit, with the events added since the last run.
class ShowcaseRuns {
public:
    ShowcaseRuns() {
        char pattern[] = "/tmp/fuseline-economy-XXXXXX";
        m_dir = mkdtemp(pattern);
    }
    ~ShowcaseRuns() { fs::remove_all(m_dir); }
    ShowcaseRuns(const ShowcaseRuns&) = delete;
    ShowcaseRuns& operator=(const ShowcaseRuns&) = delete;

    // Where every control was on the screen; the layout is the same in every run.
    static inline Json s_rects = Json::object();

    // A press and release of the control `path` at `frame`.
    void Tap(const std::string& path, int frame) {
        auto it = s_rects.find(path);
        if (it == s_rects.end()) {
            ADD_FAILURE() << "no button " << path;
            return;
        }
        const Json& r = it.value();
        double x = r["x"].get<double>() + r["width"].get<double>() / 2;
        double y = r["y"].get<double>() + r["height"].get<double>() / 2;
        At(frame, {{"type", "down"}, {"x", x}, {"y", y}});
        At(frame + 1, {{"type", "up"}, {"x", x}, {"y", y}});
    }
    void At(int frame, Json event) {
        event["frame"] = frame;
        m_events.push_back(std::move(event));
    }

    // One run of `frames` frames, the wall clock starting at `clockMs`; the report, checked for
    // errors.
    Json Run(int frames, int64_t clockMs = T) {
        std::string run = "run" + std::to_string(m_runs++);
        fs::path input = m_dir / (run + "-input.json");
        fs::path report = m_dir / (run + ".json");
        fs::path errors = m_dir / (run + ".log");
        std::ofstream(input) << Json{{"events", m_events}}.dump();
        m_events = Json::array();
        std::string command = std::string(FUSELINE_BINARY) + " --headless --scene Showcase --data-dir " +
                              (m_dir / "data").string() + " --frames " + std::to_string(frames) + " --clock-ms " +
                              std::to_string(clockMs) + " --input " + input.string() + " --report " +
                              report.string() + " 2>" + errors.string();
        int status = std::system(command.c_str());
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(status, 0) << run;
        if (status != 0 || text.str().empty()) return Json::object();
        Json out = Json::parse(text.str());
        EXPECT_EQ(out["handlerErrors"], 0) << run;
        for (const Json& line : out["log"]) EXPECT_EQ(line["level"], "info") << run << ": " << line.dump();
        return out;
    }

private:
    fs::path m_dir;
    Json m_events = Json::array();
    int m_runs = 0;
};

class EconomyShowcaseEndToEndTest : public ::testing::Test {
protected:
    // The controls of the page and of the offline-earnings pop-up, from a run that shows the tab
    // bar and one that shows both.
    static void SetUpTestSuite() {
        ShowcaseRuns probe;
        Keep(probe.Run(3));
        probe.Tap(ECONOMY_TAB, 2);
        probe.At(10, {{"type", "pause"}});
        probe.At(11, {{"type", "clock"}, {"advanceMs", 120000}});
        probe.At(12, {{"type", "resume"}});
        Keep(probe.Run(20));
    }
    static void Keep(const Json& report) {
        for (const Json& button : report.value("buttons", Json::array()))
            ShowcaseRuns::s_rects[button["path"].get<std::string>()] = button["rect"];
    }

    void Tap(const std::string& path, int frame) { m_runs.Tap(path, frame); }
    void TapOnPage(const std::string& control, int frame) { m_runs.Tap(PAGE + control, frame); }
    void At(int frame, Json event) { m_runs.At(frame, std::move(event)); }
    Json Run(int frames, int64_t clockMs = T) { return m_runs.Run(frames, clockMs); }

    static Json Upgrade(const Json& report, const std::string& name) {
        for (const Json& upgrade : report["upgrades"]["registered"])
            if (upgrade["name"] == name) return upgrade;
        ADD_FAILURE() << "no upgrade " << name << " in " << report["upgrades"].dump();
        return Json::object();
    }
    static Json Store(const Json& report, const std::string& key) {
        return report["store"]["BUCKET_GAMEPLAYSUBMODULE"].value(key, Json());
    }

    ShowcaseRuns m_runs;
};

TEST_F(EconomyShowcaseEndToEndTest, AnUpgradeBoughtWithCoinsKeepsItsLevelAndTheCoinsThroughARestart) {
    Tap(ECONOMY_TAB, 2);
    TapOnPage("Grants/Coins1000", 10);
    TapOnPage("Upgrades/IdleIncome", 20);
    Json bought = Run(40);
    EXPECT_EQ(bought["bank"]["money"], 900);
    Json upgrade = Upgrade(bought, "OfflineEarnings");
    EXPECT_EQ(upgrade["level"], 1);
    EXPECT_EQ(upgrade["cost"], 150);
    EXPECT_EQ(upgrade["costText"], "$150");
    EXPECT_EQ(upgrade["valueText"], "$15 a minute away");
    EXPECT_EQ(Upgrade(bought, "QuickFuse")["level"], 0);
    EXPECT_EQ(Store(bought, "upgrade_purchasedOfflineEarnings"), 1);
    EXPECT_EQ(Store(bought, "upgrade_afford_costOfflineEarnings"), 0);

    Tap(ECONOMY_TAB, 2);
    Json restarted = Run(10);
    EXPECT_EQ(restarted["bank"]["money"], 900);
    EXPECT_EQ(Upgrade(restarted, "OfflineEarnings")["level"], 1);
    EXPECT_EQ(Store(restarted, "upgrade_manager_upgradeOfflineEarnings"), 1);
}

TEST_F(EconomyShowcaseEndToEndTest, ThirtyMinutesAwayOfferTheirCoinsAndContinuePaysThem) {
    Tap(ECONOMY_TAB, 2);
    At(20, {{"type", "pause"}});
    At(21, {{"type", "clock"}, {"advanceMs", 30 * 60 * 1000}});
    At(22, {{"type", "resume"}});
    Json offered = Run(40);
    Json offline = offered["upgrades"]["offlineEarnings"];
    EXPECT_EQ(offline["offerShowing"], true);
    EXPECT_EQ(offline["offer"], (Json{{"amount", 300}, {"text", "$300"}}));  // 30 minutes of 10 a minute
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
    EXPECT_EQ(tooLong["upgrades"]["offlineEarnings"]["offer"]["text"], "$1,200");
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

    Tap(ECONOMY_TAB, 2);
    Json restarted = Run(10);
    EXPECT_EQ(restarted["scores"]["bestScore"], 20);
    EXPECT_EQ(restarted["scores"]["bestSessionScore"], 0);  // the run's best is the run's own
}

}  // namespace
