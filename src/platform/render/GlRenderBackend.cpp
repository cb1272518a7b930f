/*
 * Runs the OpenGL passes of a frame over one shared GL state, so each step relies on the target
 * the step before left bound. Draw uploads the mesh instances once, takes each camera through
 * shadows, meshes and effects, then resolves the picture into the window and lays the canvas on
 * top. ReadPixels reads the window's back buffer at the size of the last Draw, so call it before
 * the buffers are swapped.
 */
#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/GlCanvasPass.h"
#include "platform/render/GlEffectPass.h"
#include "platform/render/GlMeshPass.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShadowMap.h"

namespace engine {

namespace {
// The version comes as ten times the major number plus the minor, so 33 is 3.3 and 46 is 4.6.
void RequireContext() {
    // epoxy answers 0 without a current context instead of crashing on a null function.
    int version = epoxy_gl_version();
    if (version == 0) throw std::runtime_error("OpenGL renderer: no current OpenGL context");
    if (version < 33 || !epoxy_is_desktop_gl())
        throw std::runtime_error("OpenGL renderer: needs OpenGL 3.3 core, the driver offers " + std::to_string(version / 10) +
                                 "." + std::to_string(version % 10));
}
}  // namespace

GlRenderBackend::GlRenderBackend() {
    // Must come first, because the passes make GL calls in their constructors.
    RequireContext();
    m_meshes = std::make_unique<GlMeshPass>();
    m_effects = std::make_unique<GlEffectPass>();
    m_canvas = std::make_unique<GlCanvasPass>();
    m_target = std::make_unique<GlRenderTarget>();
    m_shadowMap = std::make_unique<GlShadowMap>();
}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::BeginCamera(const CameraView& camera) const {
    GLint x = static_cast<GLint>(std::lround(camera.viewport.x)), y = static_cast<GLint>(std::lround(camera.viewport.y));
    GLsizei w = static_cast<GLsizei>(std::lround(camera.viewport.width));
    GLsizei h = static_cast<GLsizei>(std::lround(camera.viewport.height));
    glViewport(x, y, w, h);
    GLbitfield clear = (camera.clearColor ? GL_COLOR_BUFFER_BIT : 0u) | (camera.clearDepth ? GL_DEPTH_BUFFER_BIT : 0u);
    if (clear == 0) return;
    // glClear ignores the viewport but obeys the scissor box, which keeps the clear off other
    // cameras' areas. It obeys the depth mask too, hence the mask is switched on before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Color& c = camera.background;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(clear);
    glDisable(GL_SCISSOR_TEST);
}

RenderStats GlRenderBackend::Draw(const RenderFrame& frame) {
    RenderStats stats;
    m_width = frame.width;
    m_height = frame.height;
    m_target->Begin(frame.width, frame.height);
    // What no camera covers stays black, as on a device.
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_meshes->Upload(frame);
    for (const CameraView& camera : frame.cameras) {
        ++stats.cameras;
        bool shadows = m_meshes->DrawShadows(frame, camera, *m_shadowMap, stats);
        if (shadows) m_target->Bind();
        BeginCamera(camera);
        m_meshes->Draw(frame, camera, stats, shadows ? m_shadowMap.get() : nullptr);
        // The depth is copied after this camera's meshes are drawn, so particles fade against
        // them. Without particles the copy of the whole picture is saved.
        m_effects->Draw(frame, camera, stats, frame.particles.empty() ? 0 : m_target->CopyDepth());
    }
    m_target->Resolve();
    m_canvas->Draw(frame, stats);
    return stats;
}

void GlRenderBackend::ReleaseUnused() {
    m_meshes->ReleaseUnused();
    m_canvas->ReleaseUnused();
}

// Returns false and leaves `out` alone until a frame with a size has been drawn. OpenGL delivers
// the bottom row first, so the rows are turned over: with a height of 3, output row 0 comes from
// row 2.
bool GlRenderBackend::ReadPixels(ImageRgba& out) {
    if (m_width <= 0 || m_height <= 0) return false;
    out.width = m_width;
    out.height = m_height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    // Rows are packed without padding, as the row size below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.pixels.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(m_height - 1 - y) * row), row,
                    out.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * row));
    for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;  // the window is opaque
    return true;
}

}  // namespace engine
