/*
 * Rasterises glyphs on first request and packs them into one square bitmap, then answers repeats
 * from a map. Get is the main path: it looks the key up, has FreeType render a miss, asks Place
 * for room, copies the pixels and widens the dirty row range. A reference to a stored glyph stays
 * valid until Reset, which also invalidates all texture coordinates handed out before.
 */
#include "platform/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace engine {

struct FontAtlas::Faces {
    FT_Library library = nullptr;
    FT_Face face[2] = {nullptr, nullptr};  // regular, bold
    ~Faces() {
        // Faces belong to the library, so they are released before it.
        for (FT_Face f : face)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

FontAtlas::FontAtlas(int size, const std::string& regular, const std::string& bold)
    : m_size(size), m_faces(std::make_unique<Faces>()), m_pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {
    if (FT_Init_FreeType(&m_faces->library) != 0) throw std::runtime_error("FreeType does not start");
    const std::string* paths[2] = {&regular, &bold};
    for (int i = 0; i < 2; ++i)
        if (FT_New_Face(m_faces->library, paths[i]->c_str(), 0, &m_faces->face[i]) != 0)
            throw std::runtime_error(*paths[i] + ": cannot load the font (is fonts-dejavu-core installed?)");
    // The whole atlas starts dirty, so the first upload also sends the empty rows.
    m_dirtyLast = m_size;
}

FontAtlas::~FontAtlas() = default;

int FontAtlas::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, 4, 256); }

void FontAtlas::SelectSize(bool bold, int pixelSize) {
    int index = bold ? 1 : 0;
    // The stored sizes start at 0, which no clamped size equals, so the first call for a face gets
    // past this test.
    if (m_selectedSize[index] == pixelSize) return;
    FT_Set_Pixel_Sizes(m_faces->face[index], 0, static_cast<FT_UInt>(pixelSize));
    m_selectedSize[index] = pixelSize;
}

FontAtlas::Metrics FontAtlas::MetricsFor(int pixelSize, bool bold) {
    pixelSize = ClampPixelSize(pixelSize);
    SelectSize(bold, pixelSize);
    const FT_Size_Metrics& m = m_faces->face[bold ? 1 : 0]->size->metrics;
    // FreeType counts in 1/64 pixel: an ascender of 960 becomes 15. Its descender is negative
    // below the baseline, hence the sign change.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

bool FontAtlas::Place(int width, int height, int& x, int& y) {
    // At size 1024, a glyph 30 wide at x 1000 would need 1031, so it opens a new shelf below the
    // tallest glyph of this one.
    if (m_shelfX + width + 1 > m_size) {
        m_shelfX = 1;
        m_shelfY += m_shelfHeight + 1;
        m_shelfHeight = 0;
    }
    if (m_shelfY + height + 1 > m_size || width + 2 > m_size) return false;
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += width + 1;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Get(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = ClampPixelSize(pixelSize);
    // Size needs 9 bits (up to 256) and bold 1, so the code point starts at bit 10. 'A' at 16 bold
    // gives 66560 + 32 + 1 = 66593.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 10) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return found->second;

    SelectSize(bold, pixelSize);
    FT_Face face = m_faces->face[bold ? 1 : 0];
    Glyph glyph;
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) FT_Load_Char(face, U'?', FT_LOAD_RENDER);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    int x = 0, y = 0;
    if (glyph.width == 0 || glyph.height == 0) {
        glyph.inAtlas = true;  // a space: nothing to draw, nothing to store
    } else if (Place(glyph.width, glyph.height, x, y)) {
        // The next load on this face overwrites the slot, so the pixels are copied now. Source
        // rows are pitch bytes apart, which can exceed the width.
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.width,
                        m_pixels.begin() + static_cast<ptrdiff_t>((y + row) * m_size + x));
        float s = static_cast<float>(m_size);
        glyph.u0 = static_cast<float>(x) / s, glyph.v0 = static_cast<float>(y) / s;
        glyph.u1 = static_cast<float>(x + glyph.width) / s, glyph.v1 = static_cast<float>(y + glyph.height) / s;
        glyph.inAtlas = true;
        // Equal bounds mean an empty range, so y replaces the start instead of being compared with
        // it. Rows [1, 13) joined by [20, 30) become [1, 30).
        m_dirtyFirst = m_dirtyFirst == m_dirtyLast ? y : std::min(m_dirtyFirst, y);
        m_dirtyLast = std::max(m_dirtyLast, y + glyph.height);
    } else {
        m_overflowed = true;
        m_missing = glyph;
        return m_missing;  // not cached: after a Reset it gets a place
    }
    return m_glyphs.emplace(key, glyph).first->second;
}

void FontAtlas::ClearDirty() { m_dirtyFirst = m_dirtyLast = 0; }

void FontAtlas::Reset() {
    m_glyphs.clear();
    std::fill(m_pixels.begin(), m_pixels.end(), uint8_t{0});
    m_shelfX = m_shelfY = 1;
    m_shelfHeight = 0;
    m_overflowed = false;
    m_dirtyFirst = 0;
    m_dirtyLast = m_size;
}

}  // namespace engine
