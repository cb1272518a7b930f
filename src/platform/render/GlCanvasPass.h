#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/GlShaderProgram.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

// Draws the canvas elements over the whole drawable, in their order, with one call: images as
// their visible polygons with the sprite's shape cut out per pixel, text as glyph quads from the
// font atlas. No depth; blended.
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

private:
    void UploadAtlas();

    GlShaderProgram m_program;
    GLint m_screenSize, m_glyphs;
    GLuint m_vao = 0, m_buffer = 0, m_texture = 0;
    std::unique_ptr<FontAtlas> m_atlas;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
