#pragma once

#include <memory>

#include "platform/render/RenderBackend.h"

namespace engine {

class GlMeshPass;
class GlEffectPass;
class GlCanvasPass;
class GlRenderTarget;
class GlShadowMap;

// OpenGL 3.3 core back-end (functions through libepoxy). The cameras draw into a picture of the
// frame's size (GlRenderTarget) that is copied into the window with its edges smoothed. Per
// camera, in order: the shadow casters into the shadow map, clear its viewport, the instanced
// meshes, then decals, lines and particles; the canvas last, over everything, in the window. Construct and use it with the window's context
// current; the constructor throws std::runtime_error when there is no context or it is older
// than 3.3.
class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;

    const char* Name() const override { return "opengl"; }
    RenderStats Draw(const RenderFrame& frame) override;
    void ReleaseUnused() override;
    bool ReadPixels(ImageRgba& out) override;

private:
    void BeginCamera(const CameraView& camera) const;

    std::unique_ptr<GlMeshPass> m_meshes;
    std::unique_ptr<GlEffectPass> m_effects;
    std::unique_ptr<GlCanvasPass> m_canvas;
    std::unique_ptr<GlRenderTarget> m_target;
    std::unique_ptr<GlShadowMap> m_shadowMap;
    int m_width = 0, m_height = 0;  // of the last frame drawn
};

}  // namespace engine
