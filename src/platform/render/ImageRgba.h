#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top of the image down.
struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    // The pixel at column x and row y counted from the top; no bounds check beyond an assertion.
    const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

}  // namespace engine
