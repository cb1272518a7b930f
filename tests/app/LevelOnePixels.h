#pragma once

#include <filesystem>
#include <vector>

#include "platform/math/Vector3.h"

namespace apptest {

// A pixel of a window or screenshot, origin at the top left.
struct Pixel {
    int x, y;
};

// Where world points of level 1 appear in a window of this size: the same start-up, level and
// camera framing as the game's, in a session of the test's own on the data folder `data` (its
// World, with every manager of the game, goes with it).
std::vector<Pixel> LevelOnePixels(int width, int height, const std::filesystem::path& data,
                                  const std::vector<engine::Vector3>& points);

}  // namespace apptest
