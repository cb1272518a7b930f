// The toolkit showcase as a player starts it: `fuseline --scene Showcase`, headless, with its tab
// bar found and pressed through the report's "buttons", as any script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level/Chunks.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class ShowcaseEndToEndTest : public ::testing::Test {
protected:
    ShowcaseEndToEndTest() {
        char pattern[] = "/tmp/fuseline-showcase-XXXXXX";
        m_dir = mkdtemp(pattern);
    }
    ~ShowcaseEndToEndTest() override { fs::remove_all(m_dir); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs the built game headless with these options and input events; the exit status and the
    // standard error are kept for the test to read.
    Json Run(const std::string& name, const std::string& options, const std::string& events = "[]") {
        fs::path input = m_dir / (name + "-input.json");
        std::ofstream(input) << R"({"events": )" << events << "}";
        fs::path report = m_dir / (name + ".json");
        m_errors = m_dir / (name + ".log");
        std::string command = std::string(FUSELINE_BINARY) + " --headless --data-dir " + (m_dir / "data").string() +
                              " --input " + input.string() + " --report " + report.string() + " " + options +
                              " 2>" + m_errors.string();
        m_status = std::system(command.c_str());
        return fs::exists(report) ? Json::parse(Read(report)) : Json();
    }
    // A press at the centre of the reported button `path` on `frame` and its release a frame later.
    static std::string TapOn(const Json& report, const std::string& path, int frame) {
        for (const Json& button : report["buttons"]) {
            if (button["path"] != path) continue;
            const Json& r = button["rect"];
            float x = r["x"].get<float>() + r["width"].get<float>() / 2;
            float y = r["y"].get<float>() + r["height"].get<float>() / 2;
            std::string at = R"(, "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
            return R"({"frame": )" + std::to_string(frame) + R"(, "type": "down")" + at + R"(, {"frame": )" +
                   std::to_string(frame + 1) + R"(, "type": "up")" + at;
        }
        ADD_FAILURE() << "no button " << path << " in " << report["buttons"].dump(2);
        return "";
    }

    fs::path m_dir;
    fs::path m_errors;
    int m_status = -1;
};

TEST_F(ShowcaseEndToEndTest, StartsOnItsFirstPageWithATabPerPageAndNoLevel) {
    Json report = Run("start", "--scene Showcase --frames 20");
    ASSERT_EQ(m_status, 0) << Read(m_errors);
    EXPECT_EQ(report["scenes"], Json::array({"Showcase"}));
    EXPECT_EQ(report["handlerErrors"], 0);
    for (const Json& line : report["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
    EXPECT_EQ(report["showcase"]["page"], "Motion");
    Json pages = report["showcase"]["pages"];
    for (const char* page : {"Motion", "Controls", "Interface", "Economy", "Rewards", "Rankings"})
        EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    for (const Json& page : pages) {
        bool hasTab = std::any_of(report["buttons"].begin(), report["buttons"].end(), [&](const Json& b) {
            return b["path"] == "Showcase/TabBar/" + page.get<std::string>() && b["label"] == page && b["interactable"] == true;
        });
        EXPECT_TRUE(hasTab) << page;
    }
    EXPECT_FALSE(report.contains("level"));  // no game manager, no level built
}

TEST_F(ShowcaseEndToEndTest, ATabPressedThroughTheReportedButtonsShowsItsPage) {
    Json first = Run("first", "--scene Showcase --frames 5");
    ASSERT_EQ(m_status, 0) << Read(m_errors);
    std::string events = "[" + TapOn(first, "Showcase/TabBar/Controls", 10) + ", " +
                         TapOn(first, "Showcase/TabBar/Rankings", 20) + "]";
    Json tapped = Run("tapped", "--scene Showcase --frames 15", events);
    EXPECT_EQ(tapped["showcase"]["page"], "Controls");
    Json again = Run("again", "--scene Showcase --frames 25", events);
    EXPECT_EQ(again["showcase"]["page"], "Rankings");
    EXPECT_EQ(again["handlerErrors"], 0);
}

TEST_F(ShowcaseEndToEndTest, ASceneOutsideTheBuildListIsRefusedByName) {
    Run("unknown", "--scene Nowhere --frames 5");
    EXPECT_NE(m_status, 0);
    std::string errors = Read(m_errors);
    EXPECT_NE(errors.find("no scene 'Nowhere' in the build's scene list"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Showcase"), std::string::npos) << errors;
}

TEST(ShowcaseCatalogueTest, NoLevelOfTheCatalogueIsTheShowcase) {
    Chunks::RestoreCatalogue();
    auto isShowcase = [](const std::string& name) { return name == "Showcase"; };
    EXPECT_TRUE(std::none_of(Chunks::SimpleLevels.begin(), Chunks::SimpleLevels.end(), isShowcase));
    for (const auto& chunks : Chunks::ChunksByDifficulty) EXPECT_TRUE(std::none_of(chunks.begin(), chunks.end(), isShowcase));
    for (const auto& level : Chunks::LevelOverride) EXPECT_TRUE(std::none_of(level.begin(), level.end(), isShowcase));
}

}  // namespace
