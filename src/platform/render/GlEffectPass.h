#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/GlShaderProgram.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

// Draws scene sprites (the ground decals among them), line ribbons and particle sprites for one
// camera: lines and particles face that camera, so they are built on the CPU per camera. All are
// drawn unlit and blended over the meshes (depth tested, not written), with one call for each
// kind: sprites first, since decals lie on the floor under everything else.
class GlEffectPass {
public:
    GlEffectPass();
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    void Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats);

    struct Vertex {
        float position[3];
        float color[4];
        float corner[2];
        float softness;
    };
    // The triangles of the camera-facing geometry (public for tests of the expansion).
    static void BuildLines(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out);
    static void BuildParticles(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out);
    static void BuildSprites(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out);

private:
    void Submit(const std::vector<Vertex>& vertices);
    // Builds with `build` and, when anything was built, submits it as one draw call.
    template <class Build>
    bool DrawBuilt(const RenderFrame& frame, const CameraView& camera, RenderStats& stats, Build build);

    GlShaderProgram m_program;
    GLint m_viewProjection;
    GLuint m_vao = 0, m_buffer = 0;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
