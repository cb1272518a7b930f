/*
 * Builds, blends and compares rotations and converts them to and from Euler angles. Angles are
 * degrees at the interface and radians inside. Euler multiplies three AngleAxis turns, and
 * EulerAngles relies on exactly that product order, so the two must change together.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -90 becomes
// 270, and 450 becomes 90.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative value such as -1e-6 rounds to exactly 360 in float; this turns
    // it into 0 and keeps the range half open.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    Quaternion qx = AngleAxis(degrees.x, Vector3::Right());
    Quaternion qy = AngleAxis(degrees.y, Vector3::Up());
    Quaternion qz = AngleAxis(degrees.z, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    // The axis may have any length above the cutoff in Vector3::Normalized; below it the vector
    // part vanishes.
    Vector3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // When up is parallel to forward the cross product is zero and gives no right vector, so world
    // z replaces up. Looking along (0, 1, 0) with the default up then gives r = (-1, 0, 0).
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is well away from zero, because the others
    // are divided by s, four times that component. Identity has trace 3, so s = 4 and w = 1; a
    // half turn about y has trace -1 and takes the m11 branch with y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quaternion end = b;
    // q and -q are the same rotation. A negative dot means the blend would go the long way round,
    // so b is negated.
    if (dot < 0) {
        dot = -dot;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // Near 1, sin(theta) approaches zero and the weights below would divide by it. Over such a
    // small arc a straight blend is close enough once renormalised.
    if (dot > 0.9995f) {
        Quaternion q{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                     a.w + (end.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(dot);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + end.x * sb, a.y * sa + end.y * sb, a.z * sa + end.z * sb, a.w * sa + end.w * sb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Half the turn from a to b is atan2(|axis part|, |w|) of a^-1 * b. The acos of their dot
    // product is the textbook form, but near 1 a float dot loses the angle: equal rotations came
    // out some hundredths of a degree apart.
    Quaternion d = a.Inverse() * b;
    float axis = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // fabs makes d and -d give the same angle, so the result lies in 0..180.
    return 2.0f * std::atan2(axis, std::fabs(d.w)) * kRadToDeg;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz, i.e. R = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    // asin only yields -90..90, so other angles than those given to Euler can come back: (100, 0,
    // 0) returns about (80, 180, 180), the same rotation.
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

}  // namespace engine
