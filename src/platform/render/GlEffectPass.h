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
// kind: sprites first, since decals lie on the floor under everything else. Particles are soft:
// given the scene's depth, each fades out where the meshes lie within half its size behind it.
class GlEffectPass {
public:
    GlEffectPass();
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    // `sceneDepth`: a depth texture of the picture as the meshes left it (the size of the frame),
    // or 0 when there is none; particles then end hard where they cut into a mesh.
    void Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats, GLuint sceneDepth = 0);

    struct Vertex {
        float position[3];
        float color[4];
        float corner[2];
        float softness;
        float fade;  // eye units over which a particle fades into the scene behind it; 0: none
    };
    // Share of a particle's size over which it fades into the scene behind it.
    static constexpr float PARTICLE_FADE_PER_SIZE = 0.5f;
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
    GLint m_viewProjection, m_view, m_softParticles, m_sceneDepth, m_inverseProjection, m_viewport;
    GLuint m_vao = 0, m_buffer = 0;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
