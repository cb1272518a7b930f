// The settings pop-up in the built game, headless, driven only through what the report shows: a
// script finds the settings button in "buttons", opens the pop-up, switches sound effects off,
// closes it and quits; after a restart the switch is still off and the mixer plays music only.
// Escape closes the pop-up too, and the floor takes no pour while the pop-up is open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessGame.h"
#include "support/TestFiles.h"

namespace {

using apptest::HeadlessGame;
using Json = nlohmann::json;

constexpr const char* SETTINGS = "UICanvas/GameScreen/TopBar/SettingsButton";
constexpr const char* SETTINGS_PANEL = "Bootstrap/PopUpCanvas/SafeArea/PopUpSettings/Panel/";

using testsupport::Concat;
// A stroke over the middle of the floor of level 1, from `frame` on.
Json Pour(int frame) {
    return Json::array({{{"frame", frame}, {"type", "drag"}, {"floorPath", {{0.65, -3.3}, {0, -2.4}, {0, -1.5}, {0, -0.6}}}}});
}

class SettingsEndToEndTest : public ::testing::Test {
protected:
    // The game as it starts, and with the settings pop-up opened at frame 40 through its button.
    void SetUp() override {
        Json start = m_game.Run("start", "--frames 30");
        ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
        m_open = HeadlessGame::Press(start, SETTINGS, 40);
        m_opened = m_game.Run("opened", "--frames 90", m_open);
        ASSERT_EQ(m_opened["popups"]["active"], 1) << m_opened["popups"].dump();
    }

    HeadlessGame m_game{"settings"};
    Json m_open;
    Json m_opened;
};

TEST_F(SettingsEndToEndTest, SoundEffectsSwitchedOffStayOffAfterARestart) {
    EXPECT_EQ(HeadlessGame::Button(m_opened, std::string(SETTINGS_PANEL) + "SoundRow/SoundToggle")["interactable"], true);
    EXPECT_EQ(m_opened["mixer"]["snapshot"], "All");
    Json events = Concat(m_open, HeadlessGame::Press(m_opened, std::string(SETTINGS_PANEL) + "SoundRow/SoundToggle", 100));
    events = Concat(events, HeadlessGame::Press(m_opened, std::string(SETTINGS_PANEL) + "CloseButton", 130));
    events.push_back({{"frame", 170}, {"type", "quit"}});
    Json played = m_game.Run("played", "--frames 400", events);
    ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
    EXPECT_EQ(played["frames"], 170);
    EXPECT_EQ(played["handlerErrors"], 0);
    EXPECT_EQ(played["popups"]["active"], 0);
    // The store's table holds the switches as 0 and 1.
    EXPECT_EQ(played["store"]["Audio"]["SFX_ENABLED"], 0);
    EXPECT_EQ(played["store"]["Audio"]["MUSIC_ENABLED"], 1);
    EXPECT_EQ(played["mixer"]["snapshot"], "Music");

    Json restarted = m_game.Run("restarted", "--frames 10");
    ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
    EXPECT_EQ(restarted["store"]["Audio"]["SFX_ENABLED"], 0);
    EXPECT_EQ(restarted["mixer"]["snapshot"], "Music");
    EXPECT_EQ(restarted["mixer"]["volumes"]["SFX"], -80.0);
}

TEST_F(SettingsEndToEndTest, EscapeClosesThePopUpAndTheFloorTakesNoPourWhileItIsOpen) {
    Json events = Concat(m_open, Pour(100));
    Json blocked = m_game.Run("blocked", "--frames 130", events);
    EXPECT_EQ(blocked["level"]["grainsPoured"], 0);
    EXPECT_EQ(blocked["popups"]["active"], 1);

    events.push_back({{"frame", 140}, {"type", "back"}});
    events = Concat(events, Pour(180));
    Json closed = m_game.Run("closed", "--frames 220", events);
    ASSERT_EQ(m_game.Status(), 0) << m_game.Errors();
    EXPECT_EQ(closed["popups"]["active"], 0);
    EXPECT_GT(closed["level"]["grainsPoured"], 0);  // the same stroke pours once the pop-up is gone
    EXPECT_EQ(closed["screens"], Json::array({"GameScreen"}));
    EXPECT_EQ(closed["handlerErrors"], 0);
}

}  // namespace
