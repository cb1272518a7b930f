#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Glyphs of the two UI faces (regular and bold DejaVu Sans) rasterised with FreeType into one
// 8-bit coverage atlas, on demand, per pixel size. CPU only: the canvas pass uploads the rows
// that changed (DirtyRows) to its texture. When the atlas is full, Get answers with a glyph
// that is not in the atlas and sets Overflowed(); the caller then Resets and lays the frame out
// again.
class FontAtlas {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates (v down the rows)
        int width = 0, height = 0;             // bitmap pixels
        int left = 0, top = 0;                 // bitmap offset from the pen position (top is up)
        float advance = 0;                     // pixels to the next pen position
        bool inAtlas = false;
    };
    struct Metrics {
        float ascender = 0;   // pixels above the baseline
        float descender = 0;  // pixels below the baseline (positive)
        float lineHeight = 0; // baseline to baseline
    };

    // Throws std::runtime_error naming the font file when a face cannot be loaded.
    explicit FontAtlas(int size = 1024, const std::string& regular = REGULAR_FONT, const std::string& bold = BOLD_FONT);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Pixel sizes are clamped to 4..256.
    const Glyph& Get(char32_t codepoint, int pixelSize, bool bold);
    Metrics MetricsFor(int pixelSize, bool bold);

    int Size() const { return m_size; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Rows [first, last) written since the last ClearDirty; first == last when none.
    int DirtyFirstRow() const { return m_dirtyFirst; }
    int DirtyLastRow() const { return m_dirtyLast; }
    void ClearDirty();
    bool Overflowed() const { return m_overflowed; }
    // Forgets every glyph and clears the bitmap (the whole atlas is dirty afterwards).
    void Reset();
    size_t GlyphCount() const { return m_glyphs.size(); }

    static int ClampPixelSize(int pixelSize);

private:
    struct Faces;
    bool Place(int width, int height, int& x, int& y);
    void SelectSize(bool bold, int pixelSize);

    int m_size;
    std::unique_ptr<Faces> m_faces;
    std::vector<uint8_t> m_pixels;
    std::map<uint64_t, Glyph> m_glyphs;
    int m_shelfX = 1, m_shelfY = 1, m_shelfHeight = 0;  // shelf packing, 1 pixel gutters
    int m_dirtyFirst = 0, m_dirtyLast = 0;
    bool m_overflowed = false;
    int m_selectedSize[2] = {0, 0};  // FreeType's current pixel size per face
    Glyph m_missing;                 // answer for a glyph that found no room
};

}  // namespace engine
