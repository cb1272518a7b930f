/*
 * Builds, multiplies, inverts and applies column-major 4x4 transforms. Points are column vectors
 * on the right, so in A * B the matrix B acts first. TRS and the two projections fill in a matrix,
 * the Multiply methods apply one, and inversion goes through GLM, which stores its columns in the
 * same order.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.Data()); }
Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 r;
    const float* p = glm::value_ptr(g);
    for (int i = 0; i < 16; ++i) (&r.m[0][0])[i] = p[i];
    return r;
}
}  // namespace

// Each of the first three columns is a scaled local axis after rotation, so a point is scaled,
// then rotated, then moved. With s = (2, 1, 1), no rotation and t = (5, 0, 0), the point (1, 0, 0)
// lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Vector3 xAxis = r * Vector3{s.x, 0, 0};
    Vector3 yAxis = r * Vector3{0, s.y, 0};
    Vector3 zAxis = r * Vector3{0, 0, s.z};
    Matrix4x4 out;
    out.m[0][0] = xAxis.x; out.m[0][1] = xAxis.y; out.m[0][2] = xAxis.z; out.m[0][3] = 0;
    out.m[1][0] = yAxis.x; out.m[1][1] = yAxis.y; out.m[1][2] = yAxis.z; out.m[1][3] = 0;
    out.m[2][0] = zAxis.x; out.m[2][1] = zAxis.y; out.m[2][2] = zAxis.z; out.m[2][3] = 0;
    out.m[3][0] = t.x;     out.m[3][1] = t.y;     out.m[3][2] = t.z;     out.m[3][3] = 1;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 converts to radians and halves the angle in one step: 90 degrees gives
    // tan(45 degrees) = 1, so f = 1.
    float f = 1.0f / std::tan(fovYDegrees * 3.14159265358979323846f / 360.0f);
    Matrix4x4 out;
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    // Together with m[3][2] this maps z = -nearPlane to -1 and z = -farPlane to 1 after the
    // divide. For planes 1 and 3 the terms are -2 and -3: z = -3 gives (6 - 3) / 3 = 1. The planes
    // must differ.
    out.m[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Puts -z into w, so MultiplyPoint divides by the distance in front of a camera that looks
    // down -z.
    out.m[2][3] = -1.0f;
    out.m[3][2] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // A new matrix starts as identity, so this 1 has to be cleared or it would be added to w.
    out.m[3][3] = 0.0f;
    return out;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane) {
    Matrix4x4 out;
    // Opposite edges must differ. The bottom row keeps its identity values, so w stays 1 and no
    // divide takes place.
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = -2.0f / (farPlane - nearPlane);
    out.m[3][0] = -(right + left) / (right - left);
    out.m[3][1] = -(top + bottom) / (top - bottom);
    out.m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // Affine matrices give w = 1 and need no divide; a point with w = 0 has no finite projection
    // and is returned undivided.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// The matrix must be invertible: GLM divides by the determinant, which is zero when TRS was given
// a zero scale on some axis.
Matrix4x4 Matrix4x4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

}  // namespace engine
