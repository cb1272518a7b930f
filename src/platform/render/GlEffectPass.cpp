#include "platform/render/GlEffectPass.h"

#include <cstddef>

#include "platform/render/GlShaders.h"

namespace engine {

namespace {

bool Draws(const CameraView& camera, int layer) { return (camera.cullingMask >> layer) & 1u; }

GlEffectPass::Vertex MakeVertex(const Vector3& p, const Color& c, float cx, float cy) {
    return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {cx, cy}};
}

// World-space axes of the eye: the rows of the view matrix's rotation.
Vector3 EyeRight(const CameraView& camera) { return {camera.view.m[0][0], camera.view.m[1][0], camera.view.m[2][0]}; }
Vector3 EyeUp(const CameraView& camera) { return {camera.view.m[0][1], camera.view.m[1][1], camera.view.m[2][1]}; }

}  // namespace

GlEffectPass::GlEffectPass()
    : m_program("effect", glsl::EFFECT_VERTEX, glsl::EFFECT_FRAGMENT), m_viewProjection(m_program.Uniform("uViewProjection")) {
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
    glBindVertexArray(0);
}

GlEffectPass::~GlEffectPass() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_buffer);
}

void GlEffectPass::BuildLines(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    for (const LineStrip& line : frame.lines) {
        if (line.points.size() < 2 || !Draws(camera, line.layer)) continue;
        const size_t n = line.points.size();
        std::vector<Vector3> left(n), right(n);
        std::vector<Color> colors(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = line.points[i];
            Vector3 along = line.points[i + 1 < n ? i + 1 : i] - line.points[i > 0 ? i - 1 : i];
            Vector3 side = Vector3::Cross(along, p - camera.position).Normalized() * (line.widths[i] * 0.5f);
            left[i] = p - side;
            right[i] = p + side;
            colors[i] = Color::Lerp(line.startColor, line.endColor, static_cast<float>(i) / static_cast<float>(n - 1));
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            Vertex a = MakeVertex(left[i], colors[i], 0, 0), b = MakeVertex(right[i], colors[i], 0, 0);
            Vertex c = MakeVertex(right[i + 1], colors[i + 1], 0, 0), d = MakeVertex(left[i + 1], colors[i + 1], 0, 0);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

void GlEffectPass::BuildParticles(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    Vector3 right = EyeRight(camera), up = EyeUp(camera);
    for (const ParticleSprite& p : frame.particles) {
        if (!Draws(camera, p.layer)) continue;
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        Vertex a = MakeVertex(p.position - r - u, p.color, -1, -1), b = MakeVertex(p.position + r - u, p.color, 1, -1);
        Vertex c = MakeVertex(p.position + r + u, p.color, 1, 1), d = MakeVertex(p.position - r + u, p.color, -1, 1);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void GlEffectPass::BuildSprites(const RenderFrame& frame, const CameraView& camera, std::vector<Vertex>& out) {
    for (const SpriteQuad& s : frame.sprites) {
        if (!Draws(camera, s.layer)) continue;
        // A corner of (0, 0) keeps the whole quad; -1..1 across it cuts out the ellipse.
        float k = s.round ? 1.0f : 0.0f;
        Vertex a = MakeVertex(s.corners[0], s.color, -k, -k), b = MakeVertex(s.corners[1], s.color, k, -k);
        Vertex c = MakeVertex(s.corners[2], s.color, k, k), d = MakeVertex(s.corners[3], s.color, -k, k);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void GlEffectPass::Submit(const std::vector<Vertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlEffectPass::Draw(const RenderFrame& frame, const CameraView& camera, RenderStats& stats) {
    if (frame.lines.empty() && frame.particles.empty() && frame.sprites.empty()) return;
    m_program.Use();
    Matrix4x4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, viewProjection.Data());
    glBindVertexArray(m_vao);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    m_vertices.clear();
    BuildSprites(frame, camera, m_vertices);
    if (!m_vertices.empty()) {
        Submit(m_vertices);
        ++stats.drawCalls;
    }
    m_vertices.clear();
    BuildLines(frame, camera, m_vertices);
    if (!m_vertices.empty()) {
        Submit(m_vertices);
        ++stats.drawCalls;
        for (const LineStrip& line : frame.lines) stats.lineStrips += line.points.size() >= 2 && Draws(camera, line.layer);
    }
    m_vertices.clear();
    BuildParticles(frame, camera, m_vertices);
    if (!m_vertices.empty()) {
        Submit(m_vertices);
        ++stats.drawCalls;
        stats.particles += static_cast<int>(m_vertices.size() / 6);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
