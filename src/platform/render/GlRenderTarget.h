#pragma once

#include <epoxy/gl.h>

#include "platform/render/GlShaderProgram.h"

namespace engine {

// The picture a frame's cameras draw into, copied into the window's framebuffer through an
// edge-smoothing filter before the canvas is drawn over it: smooth edges on every mesh, line and
// particle, in the window and in its screenshots alike (the canvas smooths its own shapes and
// glyphs).
//
// Design note. Multisampling is the usual way, and the first one tried: Mesa's software
// rasterizer (what a machine without a GPU, and the tests under Xvfb, draw with) took twice as
// long for a frame of a few thousand grains with 2 or 4 samples. A post-process filter in the
// manner of FXAA costs one pass of nine texture reads per pixel whatever the scene holds, looks
// much the same on the flat-shaded shapes of this game, and needs nothing of the window system.
// Where the driver cannot draw into a texture the frame is drawn straight into the window.
class GlRenderTarget {
public:
    GlRenderTarget();
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Sizes the picture to the frame (reallocating only on a change) and makes it the target of
    // drawing.
    void Begin(int width, int height);
    // Makes it the target again (after a pass that drew elsewhere).
    void Bind() const;
    // Draws the picture, smoothed, into the window's framebuffer, which is the target from then on.
    void Resolve();
    // Whether frames are smoothed (false: drawn straight into the window).
    bool Smoothing() const { return m_framebuffer != 0; }
    // Copies the picture's depth as it stands into a texture that can be read while drawing goes
    // on into the picture (soft particles), and makes the picture the target again. The texture,
    // or 0 when frames are drawn straight into the window.
    GLuint CopyDepth();

    // A new 2D texture of width x height texels, left bound, sampled linearly and clamped at its
    // edges: the picture's colour here, the shadow map's depth.
    static GLuint NewLinearTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type);

private:
    void Release();

    GlShaderProgram m_program;
    GLint m_frameUniform, m_texelUniform;
    GLuint m_vao = 0;
    int m_width = 0, m_height = 0;
    GLuint m_framebuffer = 0, m_color = 0, m_depth = 0;
    GLuint m_depthCopyFramebuffer = 0, m_depthCopy = 0;  // made with the picture, filled by CopyDepth
    bool m_failed = false;  // the driver refused the picture once: draw to the window from then on
};

}  // namespace engine
