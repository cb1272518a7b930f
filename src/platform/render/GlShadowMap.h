#pragma once

#include <epoxy/gl.h>

#include "platform/render/ShadowProjection.h"

namespace engine {

// A square depth texture that the light's view of the shadow casters is drawn into, read back by
// the lit shader with hardware depth comparison (linear filtering gives each lookup a 2 x 2
// percentage-closer blend).
class GlShadowMap {
public:
    static constexpr int SIZE = 512;  // texels a side

    GlShadowMap();
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes the map the target of drawing, cleared to the farthest depth, for `projection`.
    void Begin(const ShadowProjection& projection);
    const ShadowProjection& Projection() const { return m_projection; }
    GLuint Texture() const { return m_texture; }

private:
    GLuint m_framebuffer = 0, m_texture = 0;
    ShadowProjection m_projection;
};

}  // namespace engine
