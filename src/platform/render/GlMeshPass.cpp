/*
 * Draws batches of mesh instances, first into a shadow map if the light calls for one and then
 * into the view. Upload must run first for the frame: it packs the instances of all batches into
 * one buffer and records where each begins, and both drawing methods index those offsets by batch
 * number. Mesh geometry is uploaded on first use and kept by BuffersFor, whose used flag tells
 * ReleaseUnused what to keep. Both passes share each mesh's vertex array and point its instance
 * attributes at the current batch just before drawing.
 */
#include "platform/render/GlMeshPass.h"

#include <cstddef>

#include "platform/render/GlShaders.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/Mesh.h"

namespace engine {

namespace {
void SetVector(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }
// Alpha is dropped, and the scale lets a light's intensity be multiplied into its colour.
void SetRgb(GLint location, const Color& c, float scale = 1.0f) { glUniform3f(location, c.r * scale, c.g * scale, c.b * scale); }
// The texture unit the shadow map is bound to while meshes are drawn.
constexpr GLint SHADOW_UNIT = 1;
}  // namespace

GlMeshPass::GlMeshPass()
    : m_program("mesh", glsl::MESH_VERTEX, glsl::MESH_FRAGMENT),
      m_viewProjection(m_program.Uniform("uViewProjection")),
      m_lightDirection(m_program.Uniform("uLightDirection")),
      m_lightColor(m_program.Uniform("uLightColor")),
      m_ambient(m_program.Uniform("uAmbient")),
      m_cameraPosition(m_program.Uniform("uCameraPosition")),
      m_fogMode(m_program.Uniform("uFogMode")),
      m_fogColor(m_program.Uniform("uFogColor")),
      m_fogParams(m_program.Uniform("uFogParams")),
      m_shadows(m_program.Uniform("uShadows")),
      m_shadowMap(m_program.Uniform("uShadowMap")),
      m_lightViewProjection(m_program.Uniform("uLightViewProjection")),
      m_shadowParams(m_program.Uniform("uShadowParams")),
      m_shadowProgram("shadow", glsl::SHADOW_VERTEX, glsl::SHADOW_FRAGMENT),
      m_shadowViewProjection(m_shadowProgram.Uniform("uLightViewProjection")) {
    glGenBuffers(1, &m_instanceBuffer);
}

GlMeshPass::~GlMeshPass() {
    for (auto& [mesh, b] : m_meshes) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    glDeleteBuffers(1, &m_instanceBuffer);
}

// Buffers are found by the mesh's address and filled only once, so a mesh must keep its address
// and its geometry while its entry exists. The flag is set on every request, not only on creation,
// because ReleaseUnused clears it.
GlMeshPass::MeshBuffers& GlMeshPass::BuffersFor(const Mesh& mesh) {
    auto [it, added] = m_meshes.try_emplace(&mesh);
    MeshBuffers& b = it->second;
    b.used = true;
    if (!added) return b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(glsl::POSITION);
    glVertexAttribPointer(glsl::POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(glsl::NORMAL);
    glVertexAttribPointer(glsl::NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
    // The vertex array records the index buffer binding, so this must happen while b.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    // The locations from MODEL to FOG_COLOR must be consecutive, with the matrix taking four of
    // them. A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    // Their pointers are left to PointInstanceAttributes, as they differ for each batch.
    for (GLuint a = glsl::MODEL; a <= glsl::FOG_COLOR; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return b;
}

void GlMeshPass::Upload(const RenderFrame& frame) {
    m_batchOffsets.clear();
    size_t total = 0;
    for (const MeshBatch& batch : frame.batches) {
        // Empty batches get an offset too, so that the index matches frame.batches. Batches of 2,
        // 0 and 3 instances start at instance 0, 2 and 2.
        m_batchOffsets.push_back(total);
        total += batch.instances.size() * sizeof(MeshInstance);
    }
    // Nothing is drawn later in this case, because both drawing loops skip batches without
    // instances.
    if (total == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Growing by half again leaves room for small increases: a need of 1000 bytes reserves 1500,
    // which still serves a later frame of 1400.
    if (total > m_instanceCapacity) m_instanceCapacity = total + total / 2;
    // Orphaning the store lets the driver keep drawing last frame's data while we write.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const auto& instances = frame.batches[i].instances;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_batchOffsets[i]),
                        static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data());
    }
}

// The draw call used here cannot name a first instance, so the start of the batch is built into
// the pointers. The mesh's vertex array must be bound, since it is what stores them, and the
// source is whichever buffer is bound to GL_ARRAY_BUFFER at the time of each call.
void GlMeshPass::PointInstanceAttributes(size_t byteOffset) const {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLsizei stride = sizeof(MeshInstance);
    // A matrix attribute is set as four vectors, one for each column, at 0, 16, 32 and 48 bytes
    // into the model.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(glsl::MODEL + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, model) + column * 16));
    glVertexAttribPointer(glsl::ALBEDO, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, albedo)));
    glVertexAttribPointer(glsl::EMISSION, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, emission)));
    glVertexAttribPointer(glsl::FOG_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(byteOffset + offsetof(MeshInstance, fogColor)));
}

// Uniforms go to the program in use, so m_program must be active. They are set again for each
// camera, because the matrix, the eye position and possibly the fog colour depend on it.
void GlMeshPass::SetFrameUniforms(const RenderFrame& frame, const CameraView& camera) const {
    Matrix4x4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, viewProjection.Data());
    const LightState& light = frame.light;
    SetVector(m_lightDirection, light.direction.Normalized());
    // Without a light the colour is sent as black, which clears the value left by an earlier
    // frame.
    SetRgb(m_lightColor, light.present ? light.color : Color::Black(), light.present ? light.intensity : 0.0f);
    const RenderSettings& s = frame.settings;
    SetRgb(m_ambient, s.ambientColor);
    SetVector(m_cameraPosition, camera.position);
    // 0 turns fog off, 1 is linear, and every other mode is sent as 2.
    glUniform1i(m_fogMode, !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : 2);
    SetRgb(m_fogColor, s.fogFromSky ? camera.sky : s.fogColor);
    glUniform3f(m_fogParams, s.fogStart, s.fogEnd, s.fogDensity);
}

void GlMeshPass::SetShadowUniforms(const RenderFrame& frame, const GlShadowMap* shadows) const {
    glUniform1i(m_shadows, shadows ? 1 : 0);
    // The sampler is given its unit even without shadows; left at its default it would refer to
    // unit 0.
    glUniform1i(m_shadowMap, SHADOW_UNIT);
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadows->Texture() : 0);
    // Other passes bind textures on the assumption that they choose the unit themselves, so unit 0
    // is made active again.
    glActiveTexture(GL_TEXTURE0);
    if (!shadows) return;
    const ShadowProjection& projection = shadows->Projection();
    glUniformMatrix4fv(m_lightViewProjection, 1, GL_FALSE, projection.viewProjection.Data());
    // The second value is the width of one texel in texture coordinates and the third is two
    // texels in world units: a texel 0.05 wide gives 0.1.
    glUniform3f(m_shadowParams, frame.light.shadowStrength, 1.0f / static_cast<float>(GlShadowMap::SIZE),
                2.0f * projection.texelWorldSize);
}

// Returns false without touching the map when the light casts no shadow or this camera sees no
// caster, so the map then holds nothing for this frame. Upload must have run already.
bool GlMeshPass::DrawShadows(const RenderFrame& frame, const CameraView& camera, GlShadowMap& map, RenderStats& stats) {
    const LightState& light = frame.light;
    if (!light.present || !light.shadows || light.intensity <= 0 || light.shadowStrength <= 0) return false;
    bool any = false;
    for (const MeshBatch& batch : frame.batches)
        any = any || (batch.castsShadows && !batch.instances.empty() && camera.Draws(batch.layer));
    if (!any) return false;
    // The projection is handed to the map and read back from it, so SetShadowUniforms later looks
    // shadows up with the same matrix they were drawn with.
    map.Begin(ShadowProjection::Fit(camera, light.direction, light.shadowDistance, GlShadowMap::SIZE));
    m_shadowProgram.Use();
    glUniformMatrix4fv(m_shadowViewProjection, 1, GL_FALSE, map.Projection().viewProjection.Data());
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open shapes cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Stored depths are pushed away from the light, more so on steep slopes, which keeps lit
    // surfaces from shadowing themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const MeshBatch& batch = frame.batches[i];
        if (!batch.castsShadows || batch.instances.empty() || !camera.Draws(batch.layer)) continue;
        MeshBuffers& buffers = BuffersFor(*batch.mesh);
        glBindVertexArray(buffers.vao);
        PointInstanceAttributes(m_batchOffsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        stats.shadowCasters += static_cast<int>(batch.instances.size());
    }
    // The offset is global state and would otherwise shift the depths of the meshes drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    return true;
}

void GlMeshPass::Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats,
                      const GlShadowMap* shadows) {
    if (frame.batches.empty()) return;
    m_program.Use();
    SetFrameUniforms(frame, camera);
    SetShadowUniforms(frame, shadows);
    // All the state this pass relies on is set here, because the shadow, effect and canvas passes
    // change depth, blending and culling.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view that mirrors (the engine's world is left-handed, GL's eye space right-handed) turns
    // outward-facing counter-clockwise triangles clockwise on screen.
    const float (&v)[4][4] = camera.view.m;
    // This is the determinant of the view's upper 3x3 part, with the column as first index. An
    // identity view with z negated gives 1 * (1 * -1) = -1, so clockwise triangles count as front
    // faces and back-face culling still removes the far sides.
    float det = v[0][0] * (v[1][1] * v[2][2] - v[2][1] * v[1][2]) - v[1][0] * (v[0][1] * v[2][2] - v[2][1] * v[0][2]) +
                v[2][0] * (v[0][1] * v[1][2] - v[1][1] * v[0][2]);
    glFrontFace(det < 0 ? GL_CW : GL_CCW);
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const MeshBatch& batch = frame.batches[i];
        // The order of batches does not affect the picture, since nothing is blended and the depth
        // test decides.
        if (batch.instances.empty() || !camera.Draws(batch.layer)) continue;
        MeshBuffers& buffers = BuffersFor(*batch.mesh);
        glBindVertexArray(buffers.vao);
        PointInstanceAttributes(m_batchOffsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats.meshDrawCalls;
        ++stats.drawCalls;
        stats.instances += static_cast<int>(batch.instances.size());
    }
    glBindVertexArray(0);
}

// Frees meshes not requested since the previous call. A mesh drawn before one call survives it
// with its flag cleared; if it is not drawn again before the next call, that one deletes it.
void GlMeshPass::ReleaseUnused() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        MeshBuffers& b = it->second;
        if (b.used) {
            b.used = false;
            ++it;
            continue;
        }
        // The GL names go first, because b refers into the entry that erase destroys. Erase
        // returns the next entry, which is why the loop header has no increment.
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
        it = m_meshes.erase(it);
    }
}

}  // namespace engine
