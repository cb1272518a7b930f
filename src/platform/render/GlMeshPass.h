#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/render/GlShaderProgram.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

class GlShadowMap;
class Mesh;

// Draws the frame's mesh batches, lit, shadowed and fogged, one glDrawElementsInstanced per batch.
// Every batch's instances go into one shared buffer once per frame (Upload); each camera then
// points the instance attributes at its batch's part of it. Mesh geometry is uploaded on first use
// and kept, keyed by the mesh's address (meshes are immutable and outlive the frames that draw
// them). The shadow casters of a camera's view are drawn into a shadow map first (DrawShadows),
// with the same buffers and a depth-only program.
class GlMeshPass {
public:
    GlMeshPass();
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    void Upload(const RenderFrame& frame);
    // Fits `map` to the camera's view and draws the casting batches the camera sees into it.
    // Returns false, drawing nothing, when the frame's light casts no shadows or the camera sees
    // no caster. Leaves `map` bound as the target: rebind the picture's before drawing on.
    bool DrawShadows(const RenderFrame& frame, const CameraView& camera, GlShadowMap& map, RenderStats& stats);
    // The camera's batches, shadowed by `shadows` when it is not null.
    void Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats, const GlShadowMap* shadows);
    // Deletes the geometry of meshes not drawn since the last call.
    void ReleaseUnused();

private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        bool used = false;
    };
    MeshBuffers& BuffersFor(const Mesh& mesh);
    void PointInstanceAttributes(size_t byteOffset) const;
    void SetFrameUniforms(const RenderFrame& frame, const CameraView& camera) const;
    void SetShadowUniforms(const RenderFrame& frame, const GlShadowMap* shadows) const;

    GlShaderProgram m_program;
    GLint m_viewProjection, m_lightDirection, m_lightColor, m_ambient, m_cameraPosition;
    GLint m_fogMode, m_fogColor, m_fogParams;
    GLint m_shadows, m_shadowMap, m_lightViewProjection, m_shadowParams;
    GlShaderProgram m_shadowProgram;
    GLint m_shadowViewProjection;
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;  // bytes
    std::vector<size_t> m_batchOffsets;  // bytes, per batch of the uploaded frame
    std::unordered_map<const Mesh*, MeshBuffers> m_meshes;
};

}  // namespace engine
