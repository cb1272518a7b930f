#pragma once

#include <string>

#include "platform/render/ImageRgba.h"

namespace engine {

// PNG files of RGBA images (stb_image_write and stb_image).
class PngFile {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::string& path, const ImageRgba& image);
    // Throws std::runtime_error naming the file when it cannot be read or decoded.
    static ImageRgba Read(const std::string& path);
};

}  // namespace engine
