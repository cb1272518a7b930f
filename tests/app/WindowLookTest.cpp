// What the player sees of level 1 in the window, drawn by the built game under Xvfb with Mesa's
// software renderer (`--window-size` and `--screenshot`), at phone sizes and a landscape one: the
// picture fills the whole window (no part left undrawn, the level's own sky round the camera's
// fitted view), the level label stands out from its backdrop and that backdrop from the sky, and
// the barrel's shadow darkens the floor beside it. And a run that wins level 1 shows level 2's sky.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/LevelOnePixels.h"
#include "platform/render/PngFile.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using apptest::Pixel;

struct Rgb {
    double r, g, b;  // 0..1
};

Rgb At(const engine::ImageRgba& image, int x, int y) {
    const uint8_t* p = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(Rgb c) {
    return testsupport::RelativeLuminance(c.r, c.g, c.b);
}
using testsupport::ContrastRatio;

std::string Describe(Rgb c) {
    return "(" + std::to_string(std::lround(c.r * 255)) + ", " + std::to_string(std::lround(c.g * 255)) + ", " +
           std::to_string(std::lround(c.b * 255)) + ")";
}
bool Near(Rgb a, Rgb b, double tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// A palette asset's colour ("#RRGGBB" or [r, g, b(, a)]).
Rgb PaletteColour(const std::string& palette, const char* field) {
    std::ifstream in(fs::path(FUSELINE_ASSET_DIR) / "Data" / "Palettes" / (palette + ".json"));
    nlohmann::json asset = nlohmann::json::parse(in, nullptr, true, true);
    const nlohmann::json& v = asset.at(field);
    if (v.is_array()) return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    std::string hex = v.get<std::string>();
    auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * static_cast<size_t>(i), 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2)};
}

class WindowLook : public ::testing::Test {
protected:
    void SetUp() override {
        if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        ASSERT_TRUE(m_display.Start(2000, 2000)) << m_display.Error();
    }

    // The game in a window of `size` ("540x960") on a fresh data folder, its frame `frame`
    // written as a PNG; `extra` adds options.
    engine::ImageRgba Screenshot(const std::string& size, int frame, const std::string& extra = "") {
        fs::path png = m_folder.Dir() / ("shot-" + size + ".png"), log = m_folder.Dir() / "game.log";
        std::string command = "env DISPLAY=" + m_display.Name() +
                              " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=" +
                              enginetest::WindowedGame::ChildAsanOptions() + " '" FUSELINE_BINARY "' --data-dir '" +
                              (m_folder.Dir() / ("data-" + size)).string() + "' --window-size " + size + " --screenshot '" +
                              png.string() + "' --screenshot-frame " + std::to_string(frame) + " " + extra + " > '" +
                              log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << text.str();
        return engine::PngFile::Read(png.string());
    }

    enginetest::XvfbDisplay m_display;
    testsupport::TempFolder m_folder{"window-look"};
};

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

class WindowLookTest : public WindowLook, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(WindowLookTest, TheLevelFillsTheWindowTheLabelReadsAndTheBarrelCastsAShadow) {
    const WindowSize size = GetParam();
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    engine::ImageRgba image = Screenshot(name, 45);
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);

    // Filled: not one pixel left black where nothing was drawn (the first screenshots at full
    // size drew a quarter of the window and left the rest black), and the level's sky in every
    // corner, round the camera's fitted view.
    int black = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) black += At(image, x, y).r + At(image, x, y).g + At(image, x, y).b == 0;
    EXPECT_EQ(black, 0);
    const Rgb sky = PaletteColour("Meadow", "SkyColour");
    for (Pixel corner : {Pixel{1, 1}, Pixel{image.width - 2, 1}, Pixel{1, image.height - 2}, Pixel{image.width - 2, image.height - 2}})
        EXPECT_TRUE(Near(At(image, corner.x, corner.y), sky, 3 / 255.0)) << Describe(At(image, corner.x, corner.y));

    // Where the level's floor points land in this window (the game's own camera fit).
    std::vector<Pixel> floor =
        apptest::LevelOnePixels(size.width, size.height, m_folder.Dir() / "view", {{-1.5f, 0, 3.25f}, {-0.45f, 0, 3.25f}});
    ASSERT_EQ(floor.size(), 2u);
    Rgb open = At(image, floor[0].x, floor[0].y), shaded = At(image, floor[1].x, floor[1].y);
    for (Rgb c : {open, shaded}) EXPECT_TRUE(c.g > c.r && c.g > c.b) << "the green floor: " << Describe(c);
    // The barrel shades the floor on its far left, away from the sun; open floor at the same
    // depth is lit.
    EXPECT_LT(Luminance(shaded), 0.8 * Luminance(open)) << Describe(shaded) << " against " << Describe(open);

    // The level label: white glyphs on a dark plate, centred 140 canvas units below the top of a
    // canvas that is at least 1080 x 1920 units (the scaler expands).
    const double scale = std::min(size.width / 1080.0, size.height / 1920.0);
    const int cx = size.width / 2, cy = static_cast<int>(std::lround(140 * scale));
    const int halfWidth = static_cast<int>(170 * scale), halfHeight = static_cast<int>(50 * scale);
    double glyph = 0;
    std::vector<double> plate;
    for (int y = cy - halfHeight; y <= cy + halfHeight; ++y)
        for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
            double l = Luminance(At(image, x, y));
            glyph = std::max(glyph, l);
            plate.push_back(l);
        }
    std::nth_element(plate.begin(), plate.begin() + static_cast<long>(plate.size() / 2), plate.end());
    const double backdrop = plate[plate.size() / 2];  // most of the plate is not glyph
    const double skyBeside = Luminance(At(image, cx - static_cast<int>(200 * scale), cy));
    EXPECT_GE(ContrastRatio(glyph, backdrop), 3.0) << "glyphs " << glyph << " on " << backdrop;
    EXPECT_GE(ContrastRatio(backdrop, skyBeside), 3.0) << "plate " << backdrop << " on the sky " << skyBeside;
    std::printf("%s: label %.1f : 1 on its plate, plate %.1f : 1 on the sky; shadow %.2f of the lit floor\n", name.c_str(),
                ContrastRatio(glyph, backdrop), ContrastRatio(backdrop, skyBeside), Luminance(shaded) / Luminance(open));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLookTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{720, 1280},
                                           WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& paramInfo) {
                             return std::to_string(paramInfo.param.width) + "x" + std::to_string(paramInfo.param.height);
                         });

// F11 in a running game: the window takes the whole display and the picture follows it to the
// new size (the first fullscreen picture at full size drew a quarter of it and left the rest black).
class WindowFullscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!enginetest::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        if (!enginetest::WindowedGame::XdotoolInstalled()) GTEST_SKIP() << "xdotool is not installed (package xdotool)";
        ASSERT_TRUE(m_display.Start(720, 1280)) << m_display.Error();
    }
    enginetest::XvfbDisplay m_display;
    testsupport::TempFolder m_folder{"window-full"};
};

TEST_F(WindowFullscreenTest, F11FillsTheDisplayWithTheWholePicture) {
    enginetest::WindowedGame game(m_display.Name(), (m_folder.Dir() / "game.log").string());
    ASSERT_TRUE(game.Start({"--data-dir", (m_folder.Dir() / "data").string()}));
    std::string window = game.WaitForWindow();
    ASSERT_FALSE(window.empty()) << game.Log();
    const fs::path data = m_folder.Dir() / "data";
    game.Xdotool("mousemove --window " + window + " 5 5");
    ASSERT_GE(game.WaitForFrame(data, 120), 120) << game.Log();  // the level built
    game.Xdotool("key F11");
    bool full = false;
    for (int i = 0; i < 500 && !full; ++i) {
        full = game.Xdotool("getwindowgeometry --shell " + window).find("WIDTH=720\nHEIGHT=1280") != std::string::npos;
        if (!full) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(full) << "the window never took the whole display\n" << game.Log();
    // The picture of the second frame after the window took the display.
    const long resized = game.TakePicture(data);
    ASSERT_GE(resized, 0) << game.Log();
    ASSERT_GE(game.WaitForFrame(data, resized + 2), resized + 2) << game.Log();
    const fs::path shot = enginetest::WindowedGame::NewestPicture(data);
    enginetest::WindowedGame::Exit exit = game.Stop();
    ASSERT_TRUE(exit.exited && exit.code == 0) << game.Log();
    engine::ImageRgba image = engine::PngFile::Read(shot.string());
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    int black = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) black += At(image, x, y).r + At(image, x, y).g + At(image, x, y).b == 0;
    EXPECT_EQ(black, 0);
    const Rgb sky = PaletteColour("Meadow", "SkyColour");
    EXPECT_TRUE(Near(At(image, 718, 1278), sky, 3 / 255.0)) << Describe(At(image, 718, 1278));
    // The level label's plate is centred on the new width.
    const double scale = std::min(720 / 1080.0, 1280 / 1920.0);
    EXPECT_LT(Luminance(At(image, 360, static_cast<int>(std::lround(140 * scale)) - static_cast<int>(40 * scale))),
              Luminance(sky) / 3);
}

class WindowSkyTest : public WindowLook {};

// Level 1 won by its recorded solution (the input script), then level 2 built: the sky is level
// 2's palette's, not level 1's, though the camera lived through both levels.
TEST_F(WindowSkyTest, AfterLevelOneIsWonTheSkyIsLevelTwos) {
    const std::string script = std::string(FUSELINE_TEST_FIXTURES) + "/app/WinJ01.json";
    engine::ImageRgba first = Screenshot("360x640", 45, "--input '" + script + "'");
    engine::ImageRgba second = Screenshot("360x640", 460, "--input '" + script + "'");
    const Rgb meadow = PaletteColour("Meadow", "SkyColour"), sunset = PaletteColour("Sunset", "SkyColour");
    EXPECT_TRUE(Near(At(first, 2, 2), meadow, 3 / 255.0)) << Describe(At(first, 2, 2));
    EXPECT_TRUE(Near(At(second, 2, 2), sunset, 3 / 255.0)) << Describe(At(second, 2, 2));
    EXPECT_TRUE(Near(At(second, 357, 637), sunset, 3 / 255.0)) << Describe(At(second, 357, 637));
}

}  // namespace
