/*
 * Expands the frame's sprites, line strips and particles into triangles on the CPU for one camera
 * and draws them blended over the meshes. Draw sets the uniforms and blend state once, then
 * DrawBuilt runs one Build function per kind into m_vertices, and Submit uploads and draws the
 * result. The vector and the GL buffer are shared by the three kinds, so the sprite and particle
 * counts are taken from m_vertices before the next kind clears it.
 */
#include "platform/render/GlEffectPass.h"

#include <cstddef>

#include "platform/render/GlShaders.h"

namespace engine {

namespace {


// With the two defaults a vertex has no soft edge and no fade into the scene, which is what the
// line ribbons use.
GlEffectPass::Vertex MakeVertex(const Vector3& p, const Color& c, float cx, float cy, float softness = 0, float fade = 0) {
    return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {cx, cy}, softness, fade};
}

// A quad of two triangles around `centre` spanned by the half extents `a` and `b`.
void AddQuad(std::vector<GlEffectPass::Vertex>& out, const Vector3& centre, const Vector3& a, const Vector3& b,
             const Color& c, float softness, float fade) {
    // The corners go round the quad, and both triangles share the diagonal v0 to v2. With the
    // centre at the origin, a = (1, 0, 0) and b = (0, 1, 0), v0 is (-1, -1, 0) and v2 is (1, 1,
    // 0).
    GlEffectPass::Vertex v0 = MakeVertex(centre - a - b, c, -1, -1, softness, fade);
    GlEffectPass::Vertex v1 = MakeVertex(centre + a - b, c, 1, -1, softness, fade);
    GlEffectPass::Vertex v2 = MakeVertex(centre + a + b, c, 1, 1, softness, fade);
    GlEffectPass::Vertex v3 = MakeVertex(centre - a + b, c, -1, 1, softness, fade);
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

// World-space axes of the eye: the rows of the view matrix's rotation.
Vector3 EyeRight(const CameraView& camera) { return {camera.view.m[0][0], camera.view.m[1][0], camera.view.m[2][0]}; }
Vector3 EyeUp(const CameraView& camera) { return {camera.view.m[0][1], camera.view.m[1][1], camera.view.m[2][1]}; }

}  // namespace

GlEffectPass::GlEffectPass()
    : m_program("effect", glsl::EFFECT_VERTEX, glsl::EFFECT_FRAGMENT),
      m_viewProjection(m_program.Uniform("uViewProjection")),
      m_view(m_program.Uniform("uView")),
      m_softParticles(m_program.Uniform("uSoftParticles")),
      m_sceneDepth(m_program.Uniform("uSceneDepth")),
      m_inverseProjection(m_program.Uniform("uInverseProjection")),
      m_viewport(m_program.Uniform("uViewport")) {
    // The vertex array records these pointers together with the buffer bound here, so Draw only
    // has to bind m_vao. Locations 0 to 4 must agree with the inputs of the effect vertex shader,
    // and a change to Vertex has to be followed here.
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, softness)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, fade)));
    glBindVertexArray(0);
}

GlEffectPass::~GlEffectPass() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_buffer);
}

// A strip of n points becomes n - 1 quads, so 3 points give 12 vertices. Neighbouring quads use
// the same left and right points where they meet, which leaves no gap at a bend.
void GlEffectPass::BuildLines(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    for (const LineStrip& line : frame.lines) {
        // One point has no direction, and the colour step below would divide by n - 1 = 0.
        if (line.points.size() < 2 || !camera.Draws(line.layer)) continue;
        const size_t n = line.points.size();
        std::vector<Vector3> left(n), right(n);
        std::vector<Color> colors(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = line.points[i];
            // An inner point takes the direction from its previous to its next neighbour, an end
            // point that of its only segment. For three points these are p1 - p0, p2 - p0 and p2 -
            // p1.
            Vector3 along = line.points[i + 1 < n ? i + 1 : i] - line.points[i > 0 ? i - 1 : i];
            // The side is at right angles to both the line and the ray from the camera, so the
            // ribbon turns its width to the eye. Widths are read by point index: a strip needs at
            // least as many widths as points.
            Vector3 side = Vector3::Cross(along, p - camera.position).Normalized() * (line.widths[i] * 0.5f);
            left[i] = p - side;
            right[i] = p + side;
            // The blend goes by point index, not by length: the third of five points gets 2 / 4 =
            // 0.5 however the points are spaced.
            colors[i] = Color::Lerp(line.startColor, line.endColor, static_cast<float>(i) / static_cast<float>(n - 1));
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            Vertex a = MakeVertex(left[i], colors[i], 0, 0), b = MakeVertex(right[i], colors[i], 0, 0);
            Vertex c = MakeVertex(right[i + 1], colors[i + 1], 0, 0), d = MakeVertex(left[i + 1], colors[i + 1], 0, 0);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

// Particles keep the order of the frame's list, and as depth is not written, that order decides
// which blends over which. A size of 2 gives a radius of 1 and a fade of 2 * 0.5 = 1 eye unit;
// flat ones spread along the world's x and z axes instead of the eye's.
void GlEffectPass::BuildParticles(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    Vector3 right = EyeRight(camera), up = EyeUp(camera);
    for (const ParticleSprite& p : frame.particles) {
        if (!camera.Draws(p.layer)) continue;
        const float radius = p.size * 0.5f;
        if (p.flat)  // lies on what is under it: nothing to fade into
            AddQuad(out, p.position, {radius, 0, 0}, {0, 0, radius}, p.color, p.softness, 0);
        else
            AddQuad(out, p.position, right * radius, up * radius, p.color, p.softness, p.size * PARTICLE_FADE_PER_SIZE);
    }
}

void GlEffectPass::BuildSprites(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    for (const SpriteQuad& s : frame.sprites) {
        if (!camera.Draws(s.layer)) continue;
        // A corner of (0, 0) keeps the whole quad; -1..1 across it cuts out the ellipse.
        float k = s.round ? 1.0f : 0.0f;
        // The four corners must run round the quad's outline, since the triangles are 0-1-2 and
        // 0-2-3. The fade is left at 0, so sprites never thin out near the meshes they lie on.
        Vertex a = MakeVertex(s.corners[0], s.color, -k, -k, s.softness), b = MakeVertex(s.corners[1], s.color, k, -k, s.softness);
        Vertex c = MakeVertex(s.corners[2], s.color, k, k, s.softness), d = MakeVertex(s.corners[3], s.color, -k, k, s.softness);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

// Expects the program and vertex array that Draw has bound. The buffer is bound again because a
// vertex array does not keep the GL_ARRAY_BUFFER binding, and glBufferData replaces the whole
// store, so an earlier draw still keeps its own data.
void GlEffectPass::Submit(const std::vector<Vertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// False means that nothing was built, for instance because the camera's layers left everything
// out; no draw call is counted then. Otherwise the vertices stay in m_vertices for the caller to
// count.
template <class Build>
bool GlEffectPass::DrawBuilt(const RenderFrame& frame, const CameraView& camera, RenderStats& stats, Build build) {
    m_vertices.clear();
    build(frame, camera, m_vertices);
    if (m_vertices.empty()) return false;
    Submit(m_vertices);
    ++stats.drawCalls;
    return true;
}

void GlEffectPass::Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats, GLuint sceneDepth) {
    if (frame.lines.empty() && frame.particles.empty() && frame.sprites.empty()) return;
    m_program.Use();
    Matrix4x4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, viewProjection.Data());
    glUniformMatrix4fv(m_view, 1, GL_FALSE, camera.view.Data());
    glUniform1i(m_softParticles, sceneDepth != 0);
    if (sceneDepth != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneDepth);
        glUniform1i(m_sceneDepth, 0);
        glUniformMatrix4fv(m_inverseProjection, 1, GL_FALSE, camera.projection.Inverse().Data());
        glUniform4f(m_viewport, camera.viewport.x, camera.viewport.y, camera.viewport.width, camera.viewport.height);
    }
    glBindVertexArray(m_vao);
    glEnable(GL_DEPTH_TEST);
    // The depth test still hides what lies behind a mesh, but with writes off the see-through
    // pieces do not cut holes in one another.
    glDepthMask(GL_FALSE);
    // A ribbon or a sprite may show either winding to the camera, so culling would drop some of
    // them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (DrawBuilt(frame, camera, stats, BuildSprites)) stats.sprites += static_cast<int>(m_vertices.size() / 6);
    // Strips differ in vertex count, so they are counted with the same test that BuildLines
    // applies; the two have to change together.
    if (DrawBuilt(frame, camera, stats, BuildLines))
        for (const LineStrip& line : frame.lines) stats.lineStrips += line.points.size() >= 2 && camera.Draws(line.layer);
    if (DrawBuilt(frame, camera, stats, BuildParticles)) stats.particles += static_cast<int>(m_vertices.size() / 6);
    // The mask also governs depth clears, so leaving it off would affect later passes.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
