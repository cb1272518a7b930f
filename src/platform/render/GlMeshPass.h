#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "platform/render/GlShaderProgram.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

class Mesh;

// Draws the frame's mesh batches, lit and fogged, one glDrawElementsInstanced per batch. Every
// batch's instances go into one shared buffer once per frame (Upload); each camera then points
// the instance attributes at its batch's part of it. Mesh geometry is uploaded on first use and
// kept, keyed by the mesh's address (meshes are immutable and outlive the frames that draw them).
class GlMeshPass {
public:
    GlMeshPass();
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    void Upload(const RenderFrame& frame);
    void Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats);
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

    GlShaderProgram m_program;
    GLint m_viewProjection, m_lightDirection, m_lightColor, m_ambient, m_cameraPosition;
    GLint m_fogMode, m_fogColor, m_fogParams;
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;  // bytes
    std::vector<size_t> m_batchOffsets;  // bytes, per batch of the uploaded frame
    std::unordered_map<const Mesh*, MeshBuffers> m_meshes;
};

}  // namespace engine
