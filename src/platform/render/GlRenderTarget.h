#pragma once

#include <epoxy/gl.h>

namespace engine {

// The multisampled picture a frame is drawn into, resolved into the window's framebuffer at the
// end of the frame: smooth edges on every mesh, line and canvas element, in the window and in its
// screenshots alike. Multisampling of our own rather than a multisampled window, since the window
// system (a bare X server, some drivers) may offer no such visual. Where the driver has no
// multisampling the frame is drawn straight into the window's framebuffer.
class GlRenderTarget {
public:
    // `samples`: the samples asked for per pixel, held to what the driver offers.
    explicit GlRenderTarget(int samples);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Sizes the picture to the frame (reallocating only on a change) and makes it the target of
    // drawing.
    void Begin(int width, int height);
    // Makes it the target again (after a pass that drew elsewhere).
    void Bind() const;
    // Copies the picture into the window's framebuffer, which is the target from then on.
    void Resolve() const;
    // Samples per pixel of the picture; 0 when drawing goes straight to the window.
    int Samples() const { return m_framebuffer ? m_samples : 0; }

private:
    void Release();

    int m_samples = 0;
    int m_width = 0, m_height = 0;
    GLuint m_framebuffer = 0, m_color = 0, m_depth = 0;
    bool m_failed = false;  // the driver refused the picture once: draw to the window from then on
};

}  // namespace engine
