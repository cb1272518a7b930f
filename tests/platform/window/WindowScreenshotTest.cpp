// The window build end to end under Xvfb with Mesa's software renderer: `fuseline --screenshot`
// renders a known scene, and the PNG shows the sky, the lit box and the half-filled disc where
// they belong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/scene/World.h"
#include "platform/window/WindowedGame.h"
#include "platform/window/XvfbDisplay.h"
#include "support/TestWorld.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;

std::string WindowFixtures() { return std::string(FUSELINE_TEST_FIXTURES) + "/../platform/window/fixtures"; }

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const engine::ImageRgba& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
        ASSERT_TRUE(m_display.Start()) << m_display.Error();
        m_dir = fs::temp_directory_path() / ("fuseline-window-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
    }

    // Runs the game binary in the window on the virtual display; returns its exit status.
    int RunGame(const std::string& arguments, std::string& output, const std::string& audioDriver = "dummy") {
        fs::path log = m_dir / "fuseline.log";
        std::string command = "env DISPLAY=" + m_display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=" + audioDriver +
                              " ASAN_OPTIONS=" + WindowedGame::ChildAsanOptions() +
                              " '" FUSELINE_BINARY "' --assets '" +
                              WindowFixtures() + "' --data-dir '" + (m_dir / "data").string() + "' " + arguments +
                              " > '" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    XvfbDisplay m_display;
    fs::path m_dir;
};

TEST_F(WindowScreenshotTest, TheKnownSceneShowsSkyLitBoxAndHalfFilledDisc) {
    fs::path png = m_dir / "frame.png";
    std::string output;
    ASSERT_EQ(RunGame("--screenshot '" + png.string() + "' --screenshot-frame 3", output), 0) << output;
    engine::ImageRgba image = engine::PngFile::Read(png.string());
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    const Rgb sky{51, 102, 204};  // the camera's background (0.2, 0.4, 0.8)
    EXPECT_TRUE(Near(PixelAt(image, 3, 3), sky, 2)) << Describe(PixelAt(image, 3, 3));
    EXPECT_TRUE(Near(PixelAt(image, 536, 956), sky, 2)) << Describe(PixelAt(image, 536, 956));

    // The box's face looks straight at the light: albedo x (ambient 0.2 + light 1).
    Rgb box = PixelAt(image, 270, 480);
    EXPECT_TRUE(Near(box, {245, 61, 61}, 6)) << Describe(box);

    // The ball is drawn where the camera's own projection puts it (what pointer rays rely on),
    // lit in the middle and darker towards its rim.
    testsupport::TestWorld test({.engineTypes = false});
    engine::World& world = test.World();
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -5});
    engine::Vector3 ball = eye.AddComponent<engine::Camera>()->WorldToScreenPoint({1, 2.2f, 0});
    int bx = static_cast<int>(ball.x), by = 960 - static_cast<int>(ball.y);
    Rgb centre = PixelAt(image, bx, by), rim = PixelAt(image, bx + 40, by);
    EXPECT_TRUE(centre.g > 200 && centre.r < 70 && centre.b < 70) << Describe(centre) << " at " << bx << ", " << by;
    EXPECT_TRUE(rim.g < centre.g - 40 && rim.g > 100) << Describe(rim);

    // The disc is centred at (270, 180) from the top, radius 100; from the bottom, clockwise,
    // half a turn fills its left half.
    Rgb filled = PixelAt(image, 220, 180);
    Rgb empty = PixelAt(image, 320, 180);
    EXPECT_TRUE(Near(filled, {255, 255, 255}, 2)) << Describe(filled);
    EXPECT_TRUE(Near(empty, sky, 2)) << Describe(empty);
    // Outside the circle but inside its rectangle's filled half: the sprite's shape cuts it.
    EXPECT_TRUE(Near(PixelAt(image, 175, 95), sky, 2)) << Describe(PixelAt(image, 175, 95));

    // The caption draws white glyphs somewhere in its rectangle, and only there.
    int white = 0;
    for (int y = 850; y < 910; ++y)
        for (int x = 70; x < 470; ++x) white += Near(PixelAt(image, x, y), {255, 255, 255}, 30);
    EXPECT_GT(white, 200);
}

TEST_F(WindowScreenshotTest, AScreenshotOfTheSameFrameIsTheSameImage) {
    fs::path first = m_dir / "a.png", second = m_dir / "b.png";
    std::string output;
    ASSERT_EQ(RunGame("--screenshot '" + first.string() + "' --screenshot-frame 2", output), 0) << output;
    ASSERT_EQ(RunGame("--screenshot '" + second.string() + "' --screenshot-frame 2", output), 0) << output;
    EXPECT_EQ(engine::PngFile::Read(first.string()).pixels, engine::PngFile::Read(second.string()).pixels);
}

// A camera-facing glow that reaches under the floor (a blast's flash at the foot of a barrel)
// fades into it: down the column through its middle the picture brightens and darkens smoothly,
// with no row where it jumps, as it did where the depth test cut the sprite off along the floor.
TEST_F(WindowScreenshotTest, AGlowThatReachesUnderTheFloorFadesIntoItWithoutAnEdge) {
    fs::path png = m_dir / "glow.png";
    std::string output;
    ASSERT_EQ(RunGame("--scene SoftParticles --screenshot '" + png.string() + "' --screenshot-frame 3", output), 0) << output;
    engine::ImageRgba image = engine::PngFile::Read(png.string());
    auto brightness = [&](int y) {
        Rgb c = PixelAt(image, 270, y);
        return (c.r + c.g + c.b) / 3;
    };
    const int floor = brightness(900);  // the plain lit floor, far below the glow
    int brightest = 0, steepest = 0, at = 0;
    for (int y = 200; y < 900; ++y) {
        brightest = std::max(brightest, brightness(y));
        int step = std::abs(brightness(y + 1) - brightness(y));
        if (step > steepest) steepest = step, at = y;
    }
    EXPECT_GT(brightest, floor + 40) << "the glow shows";
    EXPECT_LE(steepest, 6) << "a jump of " << steepest << " between rows " << at << " and " << at + 1;
}

// The sound library's own complaints about a machine without sound ("ALSA lib pcm.c:... Unknown
// PCM default", nine of them on some machines) stay off the console; the game's one line says it
// plays silently.
TEST_F(WindowScreenshotTest, TheSoundLibrarysChatterStaysOffTheConsole) {
    fs::path png = m_dir / "frame.png";
    std::string output;
    ASSERT_EQ(RunGame("--screenshot '" + png.string() + "' --screenshot-frame 2", output, "alsa"), 0) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
    EXPECT_EQ(output.find("audio library:"), std::string::npos) << output;
}

TEST_F(WindowScreenshotTest, AnUnwritableScreenshotFileIsNamed) {
    std::string output;
    EXPECT_NE(RunGame("--screenshot /nonexistent/dir/frame.png --screenshot-frame 1", output), 0);
    EXPECT_NE(output.find("/nonexistent/dir/frame.png"), std::string::npos) << output;
}

TEST_F(WindowScreenshotTest, ClosingTheWindowQuitsTheGameNormally) {
    WindowedGame game(m_display.Name(), (m_dir / "close.log").string());
    ASSERT_TRUE(game.Start({"--assets", WindowFixtures(), "--data-dir", (m_dir / "data").string()}));
    if (game.WaitForWindow().empty()) {
        // No xdotool to see the window by: the settings file the game opens as it starts says it runs.
        for (int i = 0; i < 3000 && !fs::exists(m_dir / "data" / "settings.sqlite3"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    WindowedGame::Exit exit = game.Stop();
    ASSERT_TRUE(exit.exited) << "ended by signal " << exit.code << " or did not stop within 30 s\n" << game.Log();
    EXPECT_EQ(exit.code, 0) << game.Log();
    EXPECT_TRUE(fs::exists(m_dir / "data" / "settings.sqlite3"));
}

TEST(WindowWithoutDisplayTest, FailsSayingThereIsNoDisplay) {
    std::string log = (fs::temp_directory_path() / ("fuseline-nodisplay-" + std::to_string(::getpid()) + ".log")).string();
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" FUSELINE_BINARY "' --assets '" + WindowFixtures() +
                          "' --data-dir '" + fs::temp_directory_path().string() + "/fuseline-nodisplay' > '" + log + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(log.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(text.str().find("no display available"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace enginetest
