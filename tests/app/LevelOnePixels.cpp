/*
 * Runs a private session for half a second of game time, then projects each world point through
 * its camera and converts the result to whole pixels.
 */
#include "app/LevelOnePixels.h"

#include <cmath>

#include "app/GameSession.h"
#include "app/InputScript.h"

namespace apptest {

std::vector<Pixel> LevelOnePixels(int width, int height, const std::filesystem::path& data,
                                  const std::vector<engine::Vector3>& points) {
    SessionOptions options;
    options.dataDirectory = data.string();
    options.screenWidth = width;
    options.screenHeight = height;
    GameSession session(options);
    session.Start();
    for (int i = 0; i < 30; ++i) session.GetWorld().Tick(1.0f / 60.0f);
    std::vector<Pixel> pixels;
    for (const engine::Vector3& p : points) {
        engine::Vector2 screen = InputScript::WorldToScreen(session.GetWorld(), p);
        // Screen y counts up from the bottom, so with height 960 a y of 885 becomes row 75.
        pixels.push_back({static_cast<int>(std::lround(screen.x)), height - static_cast<int>(std::lround(screen.y))});
    }
    return pixels;
}

}  // namespace apptest
