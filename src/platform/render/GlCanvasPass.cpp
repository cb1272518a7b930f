/*
 * Turns a frame's UI items into one vertex array and draws it in ranges, one for each run of items
 * that can share a picture. Draw builds the vertices first, because laying out labels may add
 * glyphs to the atlas, then uploads the changed atlas rows and only then issues the calls. The
 * atlas stays on texture unit 0 while unit 1 changes from run to run. The static Build functions
 * touch no GL state and need only a frame and an atlas.
 */
#include "platform/render/GlCanvasPass.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/CanvasRuns.h"
#include "platform/render/GlShaders.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextLayout.h"

namespace engine {

namespace {

// Shape kinds the fragment shader tells apart: the UiShape values of the built-in shapes, then these.
constexpr float GLYPH_KIND = 4.0f;
constexpr float PICTURE_KIND = 5.0f;

GlCanvasPass::Vertex MakeVertex(Vector2 position, Vector2 local, float u, float v, const Color& c, const float shape[3]) {
    GlCanvasPass::Vertex vx{};
    vx.position[0] = position.x, vx.position[1] = position.y;
    vx.local[0] = local.x, vx.local[1] = local.y;
    vx.texCoord[0] = u, vx.texCoord[1] = v;
    vx.color[0] = c.r, vx.color[1] = c.g, vx.color[2] = c.b, vx.color[3] = c.a;
    std::copy_n(shape, 3, vx.shape);
    return vx;
}

// The polygon as a triangle fan from its first point; a picture's rows run from its top down.
void AddImage(std::vector<GlCanvasPass::Vertex>& out, const UiImage& image) {
    // Built-in shapes pass their enum value to the shader as a float; a picture gets its own kind
    // instead.
    const float kind = image.shape == UiShape::Picture ? PICTURE_KIND : static_cast<float>(image.shape);
    const float shape[3] = {kind, image.pixelSize.x, image.pixelSize.y};
    // Four points give the triangles (0, 1, 2) and (0, 2, 3). Fewer than three points give
    // nothing, and writing the bound as i + 1 keeps it from wrapping below zero for an empty list.
    // Each point needs an entry in local at the same index.
    for (size_t i = 1; i + 1 < image.points.size(); ++i)
        for (size_t k : {size_t{0}, i, i + 1})
            out.push_back(MakeVertex(image.points[k], image.local[k], image.local[k].x, 1.0f - image.local[k].y,
                                     image.color, shape));
}

void SetPictureParameters() {
    // Only level 0 is ever uploaded, and GL's default minifying filter expects mipmaps, so without
    // this setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The new texture is left bound on whichever unit is active. Draw selects unit 1 before it asks
// for a picture, so a load in the middle of the loop does not displace the atlas on unit 0.
GLuint UploadPicture(const ImageRgba& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    SetPictureParameters();
    return texture;
}

// Each glyph becomes two triangles, with its corners taken through the label's matrix so that the
// text follows the element's transform.
void AddLabel(std::vector<GlCanvasPass::Vertex>& out, const UiLabel& label, FontAtlas& atlas) {
    const float shape[3] = {GLYPH_KIND, 0, 0};
    auto toScreen = [&](float x, float y) {
        Vector3 p = label.toScreen.MultiplyPoint3x4({x, y, 0});
        return Vector2{p.x, p.y};
    };
    for (const PlacedGlyph& g : TextLayout::Layout(label, atlas)) {
        const LayoutRect& r = g.rect;
        // The rectangle's y grows towards the top of the glyph while v grows down the bitmap rows,
        // so the corners at r.y take v1 and those at r.y + r.height take v0.
        auto a = MakeVertex(toScreen(r.x, r.y), {0, 0}, g.u0, g.v1, g.color, shape);
        auto b = MakeVertex(toScreen(r.x + r.width, r.y), {1, 0}, g.u1, g.v1, g.color, shape);
        auto c = MakeVertex(toScreen(r.x + r.width, r.y + r.height), {1, 1}, g.u1, g.v0, g.color, shape);
        auto d = MakeVertex(toScreen(r.x, r.y + r.height), {0, 1}, g.u0, g.v0, g.color, shape);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace

GlCanvasPass::GlCanvasPass()
    : m_program("canvas", glsl::CANVAS_VERTEX, glsl::CANVAS_FRAGMENT),
      m_screenSize(m_program.Uniform("uScreenSize")),
      m_glyphs(m_program.Uniform("uGlyphs")),
      m_picture(m_program.Uniform("uPicture")),
      m_atlas(std::make_unique<FontAtlas>()) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The position in this table is the attribute location, 0 to 4, and must agree with the vertex
    // shader's inputs. Sizes count floats, so a change to Vertex needs a matching change here.
    const Attribute attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, local)},
                                    {2, offsetof(Vertex, texCoord)}, {4, offsetof(Vertex, color)},
                                    {3, offsetof(Vertex, shape)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // One byte per pixel, as in the atlas. The contents are undefined until the first UploadAtlas,
    // which sends every row because a new atlas is wholly dirty.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_atlas->Size(), m_atlas->Size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // A single white pixel lets items without a picture go through the same sampler and drawing
    // path as those with one.
    ImageRgba white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    m_white = UploadPicture(white);
}

GlCanvasPass::~GlCanvasPass() {
    // Frees the loaded pictures but spares m_white, which is therefore deleted separately.
    ReleaseUnused();
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_texture);
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_buffer);
}

void GlCanvasPass::Build(const RenderFrame& frame, FontAtlas& atlas, std::vector<Vertex>& out) {
    Build(frame, 0, frame.ui.size(), atlas, out);
}

size_t GlCanvasPass::Build(const RenderFrame& frame, size_t first, size_t count, FontAtlas& atlas,
                           std::vector<Vertex>& out) {
    const size_t before = out.size();
    // The range is cut off at the end of the list, so a count that is too large is harmless.
    // Vertices are appended in item order, which is also the painting order.
    for (size_t i = first; i < first + count && i < frame.ui.size(); ++i) {
        const UiItem& item = frame.ui[i];
        if (item.kind == UiItem::Kind::Image) AddImage(out, item.image);
        else AddLabel(out, item.label, atlas);
    }
    return out.size() - before;
}

GLuint GlCanvasPass::Picture(const std::string& file) {
    if (file.empty()) return m_white;
    auto it = m_pictures.find(file);
    if (it != m_pictures.end()) return it->second;
    GLuint texture = m_white;
    try {
        texture = UploadPicture(PngFile::Read(file));
    } catch (const std::exception& e) {
        Log::Warning(std::string("picture sprite drawn white: ") + e.what());
    }
    // A failed file is stored too, mapped to m_white, so it is not opened again and the warning is
    // not repeated on each frame.
    m_pictures.emplace(file, texture);
    return texture;
}

void GlCanvasPass::UploadAtlas() {
    int first = m_atlas->DirtyFirstRow(), last = m_atlas->DirtyLastRow();
    if (first >= last) return;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source is one unbroken block: with a size of 1024, rows [20, 32)
    // start at byte 20480 and span 12 rows.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_atlas->Size(), last - first, GL_RED, GL_UNSIGNED_BYTE,
                    m_atlas->Pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(m_atlas->Size()));
    m_atlas->ClearDirty();
}

void GlCanvasPass::Draw(const RenderFrame& frame, RenderStats& stats) {
    if (frame.ui.empty()) return;
    const std::vector<CanvasRun> runs = CanvasRuns(frame.ui);
    std::vector<size_t> runVertices;
    auto build = [&] {
        // Both lists are cleared because this may run twice in a frame. The vertex count of each
        // run is kept so that the drawing loop can find its range.
        m_vertices.clear();
        runVertices.clear();
        for (const CanvasRun& run : runs)
            runVertices.push_back(Build(frame, run.firstItem, run.itemCount, *m_atlas, m_vertices));
    };
    build();
    if (m_atlas->Overflowed()) {  // this frame's glyphs did not fit with the old ones: start afresh
        // Reset moves every glyph, so all the labels are rebuilt, not just those that lacked room.
        // This happens at most once per Draw.
        m_atlas->Reset();
        build();
    }
    UploadAtlas();
    for (const UiItem& item : frame.ui) (item.kind == UiItem::Kind::Image ? stats.uiImages : stats.uiLabels)++;
    if (m_vertices.empty()) return;

    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    glUniform2f(m_screenSize, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glUniform1i(m_glyphs, 0);
    glUniform1i(m_picture, 1);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    size_t first = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        // Skipping an empty run also avoids loading its picture. With counts of 6, 0 and 12, the
        // calls start at vertices 0 and 6.
        if (runVertices[r] == 0) continue;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, Picture(runs[r].picture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(runVertices[r]));
        first += runVertices[r];
        ++stats.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

// Drops all glyphs and pictures, including those in current use; the next Draw makes the ones it
// needs again. Several files may map to m_white, and later lookups still need it, so it is not
// deleted here.
void GlCanvasPass::ReleaseUnused() {
    m_atlas->Reset();
    for (const auto& [file, texture] : m_pictures)
        if (texture != m_white) glDeleteTextures(1, &texture);
    m_pictures.clear();
}

}  // namespace engine
