/*
 * Moves RGBA images between memory and PNG files through stb, turning its failure results into
 * exceptions.
 */
#include "platform/render/PngFile.h"

#include <stdexcept>

// The one translation unit with the stb implementations.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

void PngFile::Write(const std::string& path, const ImageRgba& image) {
    // The encoder reads width x height x 4 bytes through a bare pointer, so the buffer must match
    // exactly. Widening to size_t first keeps the product from overflowing int.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        throw std::runtime_error(path + ": no image to write");
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw std::runtime_error(path + ": cannot write the PNG file");
}

ImageRgba PngFile::Read(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb convert grey or RGB files to RGBA, so the copy below can
    // count on 4 bytes per pixel whatever `channels` reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw std::runtime_error(path + ": cannot read a PNG image (" + stbi_failure_reason() + ")");
    ImageRgba image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
