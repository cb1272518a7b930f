#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

// Draws the canvas elements over the whole drawable, in their order: images as their visible
// polygons with the sprite's shape cut out per pixel or its picture stretched over them, text as
// glyph quads from the font atlas. One call per run of items (see CanvasRuns): a new call only
// where another picture is needed. Pictures are loaded from their PNG files on first use and kept
// until ReleaseUnused; one that cannot be read draws white and is reported once. No depth; blended.
class GlCanvasPass {
public:
    GlCanvasPass();
    ~GlCanvasPass();
    GlCanvasPass(const GlCanvasPass&) = delete;
    GlCanvasPass& operator=(const GlCanvasPass&) = delete;

    void Draw(const RenderFrame& frame, RenderStats& stats);
    void ReleaseUnused();

    struct Vertex {
        float position[2];
        float local[2];
        float texCoord[2];
        float color[4];
        float shape[3];  // kind, width and height in pixels
    };
    // The triangles of the canvas (public for tests of the layout without a GPU).
    static void Build(const RenderFrame& frame, FontAtlas& atlas, std::vector<Vertex>& out);
    // The same for items [first, first + count); returns the number of vertices added.
    static size_t Build(const RenderFrame& frame, size_t first, size_t count, FontAtlas& atlas, std::vector<Vertex>& out);

private:
    void UploadAtlas();
    GLuint Picture(const std::string& file);

    GlShaderProgram m_program;
    GLint m_screenSize, m_glyphs, m_picture;
    GLuint m_vao = 0, m_buffer = 0, m_texture = 0, m_white = 0;
    std::unique_ptr<FontAtlas> m_atlas;
    std::vector<Vertex> m_vertices;
    std::map<std::string, GLuint> m_pictures;  // file -> texture; m_white for one that failed
};

}  // namespace engine
