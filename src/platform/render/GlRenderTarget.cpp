/*
 * Holds an off-screen picture with its depth buffer, and a second framebuffer that has only a
 * depth texture for copies. A frame calls Begin, draws, with CopyDepth and Bind as needed, and
 * ends with Resolve. An m_framebuffer of 0 stands for drawing straight into the window: Bind then
 * binds the window, CopyDepth answers 0 and Resolve does nothing, so callers take the same steps
 * either way.
 */
#include "platform/render/GlRenderTarget.h"

#include "platform/render/GlShaders.h"

namespace engine {

GlRenderTarget::GlRenderTarget()
    : m_program("edge smoothing", glsl::SMOOTH_VERTEX, glsl::SMOOTH_FRAGMENT),
      m_frameUniform(m_program.Uniform("uFrame")),
      m_texelUniform(m_program.Uniform("uTexel")) {
    // A core profile context refuses to draw without a vertex array bound, even one with no
    // attributes.
    glGenVertexArrays(1, &m_vao);  // the full-screen triangle comes from gl_VertexID alone
}

GlRenderTarget::~GlRenderTarget() {
    Release();
    glDeleteVertexArrays(1, &m_vao);
}

GLuint GlRenderTarget::NewLinearTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // The default minifying filter wants mipmaps; with only level 0 filled, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlRenderTarget::Release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_color) glDeleteTextures(1, &m_color);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_depthCopyFramebuffer) glDeleteFramebuffers(1, &m_depthCopyFramebuffer);
    if (m_depthCopy) glDeleteTextures(1, &m_depthCopy);
    // The zeros make a second Release do nothing and tell Begin and Bind that there is no picture.
    m_framebuffer = m_color = m_depth = m_depthCopyFramebuffer = m_depthCopy = 0;
    m_width = m_height = 0;
}

void GlRenderTarget::Begin(int width, int height) {
    // After a refusal m_failed stays set, so the driver is not asked again each frame.
    if (!m_failed && (width != m_width || height != m_height || !m_framebuffer)) {
        Release();
        m_color = NewLinearTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The depth copy: a texture of the same format, alone in a framebuffer of its own.
        m_depthCopy = NewLinearTexture(GL_DEPTH_COMPONENT24, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
        glGenFramebuffers(1, &m_depthCopyFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_depthCopyFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthCopy, 0);
        // This framebuffer has no colour attachment, so it must name no colour buffer to draw or
        // read, or it may count as incomplete. The setting belongs to the framebuffer bound now
        // and leaves the picture's own alone.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) {
            Release();
            m_failed = true;
        } else {
            m_width = width;
            m_height = height;
        }
    }
    Bind();
}

void GlRenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer); }

GLuint GlRenderTarget::CopyDepth() {
    if (!m_framebuffer) return 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_depthCopyFramebuffer);
    // A depth blit needs equal formats and GL_NEAREST; both sides are GL_DEPTH_COMPONENT24 and of
    // the same size.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    Bind();
    return m_depthCopy;
}

void GlRenderTarget::Resolve() {
    if (!m_framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The last camera may have left a viewport that covers only part of the frame.
    glViewport(0, 0, m_width, m_height);
    // Effects leave the depth test and blending on, which could reject the triangle or mix the
    // picture with the window's old content.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glUniform1i(m_frameUniform, 0);
    // The size of one texel in texture coordinates: a width of 800 gives 0.00125.
    glUniform2f(m_texelUniform, 1.0f / static_cast<float>(m_width), 1.0f / static_cast<float>(m_height));
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
