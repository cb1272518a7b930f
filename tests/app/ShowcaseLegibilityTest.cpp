// Every text of the toolkit showcase as a player sees it in the window: each page at rest and in
// the moments its buttons bring (a purchase, the game-over panel, the pop-ups), drawn by the
// built game under Xvfb, with the report of the same frame saying what each label writes, in
// which colour and where. Each label must keep a contrast of at least 4.5 : 1 (the guideline for
// normal text) against what it sits on in the picture: a plate, a pop-up, the page's 3D floor or
// its sky. Behind an open pop-up's dimmed backdrop only the pop-up's own texts are read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/render/PngFile.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using Json = nlohmann::json;
using testsupport::ContrastRatio;

constexpr double MINIMUM_CONTRAST = 4.5;

struct Press {
    int frame;
    const char* button;  // the end of a button's path in the report
};

struct State {
    const char* name;
    std::vector<Press> presses;
    Json gestures;      // pointer events of their own (a swipe), in the window's pixels
    int frame;          // the frame photographed
    const char* modal;  // the path part of the open pop-up whose texts alone are read, or ""
};
void PrintTo(const State& state, std::ostream* os) { *os << state.name; }

// A quick swipe to the right across the Controls page: its label names the way.
const Json SWIPE_RIGHT = Json::parse(R"([{"frame": 20, "type": "down", "x": 150, "y": 300},
    {"frame": 22, "type": "move", "x": 300, "y": 300}, {"frame": 23, "type": "up", "x": 300, "y": 300}])");

// Where the text of one report entry stands in the picture, in pixels from the top left.
struct Box {
    int left, top, right, bottom;
};

Box PictureBox(const Json& rect, const engine::ImageRgba& image) {
    const double x = rect["x"], y = rect["y"], w = rect["width"], h = rect["height"];
    return {std::max(0, static_cast<int>(x)), std::max(0, static_cast<int>(image.height - (y + h))),
            std::min(image.width, static_cast<int>(x + w)), std::min(image.height, static_cast<int>(image.height - y))};
}

double LuminanceAt(const engine::ImageRgba& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return testsupport::RelativeLuminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
}

// The contrast of a text of luminance `text` in the picture's box: the box is read in squares a
// line high; in each square that shows glyphs (pixels pulled from the background towards the
// text's colour), the background is the square's commonest colour. The lowest contrast of those
// squares, or none when no glyph shows anywhere (the text cannot be told from what is behind it).
std::optional<double> TextContrast(const engine::ImageRgba& image, const Box& box, double text) {
    const int cell = std::max(8, std::min(box.bottom - box.top, box.right - box.left));
    std::optional<double> worst;
    for (int cx = box.left; cx < box.right; cx += cell)
        for (int cy = box.top; cy < box.bottom; cy += cell) {
            std::map<int, std::pair<int, double>> bins;  // 4-bit colour -> pixels, summed luminance
            std::vector<double> luminances;
            for (int y = cy; y < std::min(cy + cell, box.bottom); ++y)
                for (int x = cx; x < std::min(cx + cell, box.right); ++x) {
                    const uint8_t* p = image.At(x, y);
                    auto& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
                    const double l = LuminanceAt(image, x, y);
                    ++bin.first;
                    bin.second += l;
                    luminances.push_back(l);
                }
            if (luminances.size() < static_cast<size_t>(cell * cell / 4)) continue;
            auto commonest = std::max_element(bins.begin(), bins.end(),
                                              [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
            const double back = commonest->second.second / commonest->second.first;
            const bool glyphs = std::any_of(luminances.begin(), luminances.end(), [&](double l) {
                return (l - back) * (text - back) > 0 && ContrastRatio(l, back) >= 1.25;
            });
            if (!glyphs) continue;
            const double contrast = ContrastRatio(back, text);
            worst = worst ? std::min(*worst, contrast) : contrast;
        }
    return worst;
}

class ShowcaseLegibilityTest : public ::testing::TestWithParam<State> {
protected:
    void SetUp() override {
        if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        ASSERT_TRUE(m_display.Start()) << m_display.Error();
    }

    // The input that presses the state's buttons, each found where a headless run of the
    // presses before it shows it.
    Json Presses(const State& state) {
        Json events = Json::array();
        int run = 0;
        for (const Press& press : state.presses) {
            Json report = m_headless.Run("step" + std::to_string(run++), "--scene Showcase --frames " + std::to_string(press.frame - 1),
                                         events, "headless-data");
            std::string path;
            for (const Json& button : report.value("buttons", Json::array())) {
                const std::string p = button["path"];
                if (p.size() >= std::string(press.button).size() && p.ends_with(press.button)) path = p;
            }
            if (path.empty()) {
                ADD_FAILURE() << "no button " << press.button << " on frame " << press.frame;
                continue;
            }
            events = testsupport::Concat(events, apptest::HeadlessGame::Press(report, path, press.frame));
        }
        return events;
    }

    enginetest::XvfbDisplay m_display;
    testsupport::TempFolder m_folder{"showcase-legibility"};
    apptest::HeadlessGame m_headless{"showcase-legibility-steps"};
};

TEST_P(ShowcaseLegibilityTest, EveryTextReadsOnWhatItSitsOn) {
    const State state = GetParam();
    const std::string input =
        m_folder.Write("input.json", Json{{"events", testsupport::Concat(Presses(state), state.gestures)}}.dump());
    const std::string png = m_folder.Path("shot.png"), report = m_folder.Path("report.json"), log = m_folder.Path("game.log");
    const std::string command = "env DISPLAY=" + m_display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=" +
                                enginetest::WindowedGame::ChildAsanOptions() + " '" FUSELINE_BINARY "' --scene Showcase --data-dir '" +
                                m_folder.Path("data") + "' --input '" + input + "' --screenshot '" + png +
                                "' --screenshot-frame " + std::to_string(state.frame) + " --report '" + report + "' > '" + log +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << testsupport::ReadText(log);
    const engine::ImageRgba image = engine::PngFile::Read(png);
    const Json texts = Json::parse(testsupport::ReadText(report)).at("texts");

    int read = 0;
    for (const Json& text : texts) {
        const std::string path = text["path"];
        if (*state.modal && path.find(state.modal) == std::string::npos) continue;
        ++read;
        const Box box = PictureBox(text["rect"], image);
        for (const Json& colour : text["colors"]) {
            const double luminance = testsupport::RelativeLuminance(colour[0], colour[1], colour[2]);
            const std::optional<double> contrast = TextContrast(image, box, luminance);
            if (!contrast)
                ADD_FAILURE() << path << " (\"" << text["text"].get<std::string>() << "\"): no glyph of it can be told from what it sits on";
            else
                EXPECT_GE(*contrast, MINIMUM_CONTRAST) << path << " (\"" << text["text"].get<std::string>() << "\") at "
                                                       << *contrast << " : 1";
        }
    }
    EXPECT_GE(read, 3) << "hardly any text on screen: " << texts.dump(1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ShowcaseLegibilityTest,
    ::testing::Values(State{"Motion", {}, {}, 45, ""},
                      State{"ControlsSwiped", {{5, "TabBar/Controls"}}, SWIPE_RIGHT, 60, ""},
                      State{"InterfaceTyped", {{5, "TabBar/Interface"}, {15, "TypeButton"}}, {}, 120, ""},
                      State{"SoundOff", {{5, "TabBar/Interface"}, {15, "SoundToggle"}}, {}, 40, ""},
                      State{"SettingsPopUp", {{5, "TabBar/Interface"}, {20, "SettingsButton"}}, {}, 70, "PopUpSettings"},
                      State{"Economy", {{5, "TabBar/Economy"}}, {}, 45, ""},
                      State{"EconomyPurchase", {{5, "TabBar/Economy"}, {12, "Coins1000"}, {30, "IdleIncome"}}, {}, 42, ""},
                      State{"GameOverNewBest", {{5, "TabBar/Economy"}, {12, "Points10"}, {20, "EndGame"}}, {}, 70, "Canvas/Results"},
                      State{"GameOverNoRecord", {{5, "TabBar/Economy"}, {20, "EndGame"}}, {}, 70, "Canvas/Results"},
                      State{"OfflineEarnings", {{5, "TabBar/Economy"}, {15, "Away30"}}, {}, 80, "OfflineEarningsPopUp"},
                      State{"Rewards", {{5, "TabBar/Rewards"}}, {}, 45, ""},
                      State{"ProgressRewardPopUp", {{5, "TabBar/Rewards"}, {20, "ProgressReward"}}, {}, 160, "PopUpProgressReward"},
                      State{"ProgressRewardEarned", {{5, "TabBar/Rewards"}, {12, "AddProgress"}, {20, "AddProgress"}, {30, "ProgressReward"}},
                            {}, 150, "PopUpProgressReward"},
                      State{"ProgressRewardResult", {{5, "TabBar/Rewards"}, {20, "ProgressReward"}}, {}, 300, ""},
                      State{"CosmeticUnlockPopUp", {{5, "TabBar/Rewards"}, {20, "CosmeticUnlock"}}, {}, 120, "PopUpCosmeticUnlock"},
                      State{"Rankings", {{5, "TabBar/Rankings"}, {20, "HandOut"}}, {}, 45, ""}),
    [](const ::testing::TestParamInfo<State>& row) { return std::string(row.param.name); });

}  // namespace
