// The toolkit showcase as a player starts it: `fuseline --scene Showcase`, headless, with its tab
// bar found and pressed through the report's "buttons", as any script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessGame.h"
#include "level/Chunks.h"
#include "support/TestFiles.h"

namespace {

using apptest::HeadlessGame;
using Json = nlohmann::json;

using testsupport::Concat;

TEST(ShowcaseEndToEndTest, StartsOnItsFirstPageWithATabPerPageAndNoLevel) {
    HeadlessGame game("showcase");
    Json report = game.Run("start", "--scene Showcase --frames 20");
    ASSERT_EQ(game.Status(), 0) << game.Errors();
    EXPECT_EQ(report["scenes"], Json::array({"Showcase"}));
    EXPECT_EQ(report["handlerErrors"], 0);
    // A single warning or error anywhere in the log fails the test, with that line printed.
    for (const Json& line : report["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
    EXPECT_EQ(report["showcase"]["page"], "Motion");
    Json pages = report["showcase"]["pages"];
    // These six pages must be present, in whatever order; further pages are allowed, and the loop
    // below checks a tab for those as well.
    for (const char* page : {"Motion", "Controls", "Interface", "Economy", "Rewards", "Rankings"})
        EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    for (const Json& page : pages) {
        Json tab = HeadlessGame::Button(report, "Showcase/TabBar/" + page.get<std::string>());
        EXPECT_EQ(tab["label"], page);
        EXPECT_EQ(tab["interactable"], true);
    }
    EXPECT_FALSE(report.contains("level"));  // no game manager, no level built
}

TEST(ShowcaseEndToEndTest, ATabPressedThroughTheReportedButtonsShowsItsPage) {
    HeadlessGame game("showcase");
    Json first = game.Run("first", "--scene Showcase --frames 5");
    ASSERT_EQ(game.Status(), 0) << game.Errors();
    // Both runs get the same two presses, and the frame limit decides how many take effect: 15
    // frames end before the press at frame 20, so Controls stays open, while 25 frames include it
    // and Rankings follows.
    Json events = Concat(HeadlessGame::Press(first, "Showcase/TabBar/Controls", 10),
                         HeadlessGame::Press(first, "Showcase/TabBar/Rankings", 20));
    EXPECT_EQ(game.Run("tapped", "--scene Showcase --frames 15", events)["showcase"]["page"], "Controls");
    Json again = game.Run("again", "--scene Showcase --frames 25", events);
    EXPECT_EQ(again["showcase"]["page"], "Rankings");
    EXPECT_EQ(again["handlerErrors"], 0);
}

// Each page opened in turn and left running for a second: nothing it holds warns or fails.
TEST(ShowcaseEndToEndTest, EveryPageRunsCleanly) {
    HeadlessGame game("showcase");
    Json first = game.Run("first", "--scene Showcase --frames 5");
    ASSERT_EQ(game.Status(), 0) << game.Errors();
    Json events = Json::array();
    // Presses fall on frames 10, 70, 130 and so on. After the loop frame is 60 past the last
    // press, so using it as the run's length gives the last page its full time too; six pages make
    // 370 frames.
    int frame = 10;
    for (const Json& page : first["showcase"]["pages"]) {
        // The tabs are looked up in the first report only, so this relies on the tab bar staying
        // in place whichever page is open.
        events = Concat(events, HeadlessGame::Press(first, "Showcase/TabBar/" + page.get<std::string>(), frame));
        frame += 60;
    }
    Json visited = game.Run("visited", "--scene Showcase --frames " + std::to_string(frame), events);
    ASSERT_EQ(game.Status(), 0) << game.Errors();
    EXPECT_EQ(visited["showcase"]["page"], first["showcase"]["pages"].back());
    EXPECT_EQ(visited["handlerErrors"], 0);
    for (const Json& line : visited["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
}

TEST(ShowcaseEndToEndTest, ASceneOutsideTheBuildListIsRefusedByName) {
    HeadlessGame game("showcase");
    // The returned report is not used: the refusal shows in the exit status and the error text,
    // which has to name both the rejected scene and an available one.
    game.Run("unknown", "--scene Nowhere --frames 5");
    EXPECT_NE(game.Status(), 0);
    std::string errors = game.Errors();
    EXPECT_NE(errors.find("no scene 'Nowhere' in the build's scene list"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Showcase"), std::string::npos) << errors;
}

TEST(ShowcaseCatalogueTest, NoLevelOfTheCatalogueIsTheShowcase) {
    // The lists are static and shared by the whole process, so the catalogue is restored before
    // they are read.
    Chunks::RestoreCatalogue();
    auto isShowcase = [](const std::string& name) { return name == "Showcase"; };
    EXPECT_TRUE(std::none_of(Chunks::SimpleLevels.begin(), Chunks::SimpleLevels.end(), isShowcase));
    // This list and LevelOverride hold lists of names, so each inner list is searched;
    // SimpleLevels is flat. An empty list passes, as none_of is true for it.
    for (const auto& chunks : Chunks::ChunksByDifficulty) EXPECT_TRUE(std::none_of(chunks.begin(), chunks.end(), isShowcase));
    for (const auto& level : Chunks::LevelOverride) EXPECT_TRUE(std::none_of(level.begin(), level.end(), isShowcase));
}

}  // namespace
