/*
 * Wraps one square depth texture in a framebuffer with no colour buffer and makes it the drawing
 * target on request. The constructor ends with both GL objects or throws with neither. Begin keeps
 * the projection it is given, so Projection() describes the depths drawn after it.
 */
#include "platform/render/GlShadowMap.h"

#include <stdexcept>

#include "platform/render/GlRenderTarget.h"

namespace engine {

GlShadowMap::GlShadowMap() {
    m_texture = GlRenderTarget::NewLinearTexture(GL_DEPTH_COMPONENT24, SIZE, SIZE, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    // These parameters go to whichever texture is bound, so this relies on NewLinearTexture
    // leaving the new one bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    // With no colour attachment, older desktop GL reports the framebuffer incomplete unless colour
    // drawing and reading are off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // The destructor does not run when a constructor throws, so both objects are released
        // here.
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
        throw std::runtime_error("OpenGL renderer: the driver cannot draw into a depth texture for shadows");
    }
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_texture);
}

void GlShadowMap::Begin(const ShadowProjection& projection) {
    m_projection = projection;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, SIZE, SIZE);
    // glClear obeys the depth mask: if an earlier pass left writes off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine
