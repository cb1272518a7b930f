/*
 * Turns a camera's transform and lens fields into matrices, rays and conversions between world,
 * viewport and screen points, and tracks the enabled cameras of each World. Conversions between
 * screen and world meet in viewport space: PixelRect links it to pixels, and the transform's axes
 * link it to the world. OnEnable and OnDisable maintain the list from which Main and AllCameras
 * choose. Validate runs at creation and after the setters for field of view, orthographic size and
 * clip planes, so the later arithmetic can rely on those values.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/World.h"

namespace engine {
namespace {

constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
// The messages in Validate spell out 0.3, 60 and 5 as text, so change them together with these
// constants.
constexpr float SAFE_NEAR = 0.3f;
constexpr float SAFE_FAR = 1000.0f;
constexpr float SAFE_FIELD_OF_VIEW = 60.0f;
constexpr float SAFE_ORTHOGRAPHIC_SIZE = 5.0f;
constexpr float MIN_DEPTH_RANGE = 0.01f;

// The World's enabled cameras, in enable order. Cameras leave it in OnDisable, which always runs
// before a camera is destroyed.
struct EnabledCameras {
    std::vector<Camera*> list;
};

std::vector<Camera*>& EnabledIn(World& world) { return world.Services().Get<EnabledCameras>().list; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Camera::Camera() { SetReceivesFrameCalls(false); }

Camera* Camera::Main() {
    World* world = World::CurrentOrNull();
    return world ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : EnabledIn(world)) {
        // A tagged camera wins wherever it stands in the list, so the first untagged one is only
        // remembered until the loop ends.
        if (c->GetSceneObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
    // Sorting a copy leaves the enable order intact, which Main depends on; the stable sort keeps
    // that order among equal depths.
    std::vector<Camera*> out = EnabledIn(world);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    return out;
}

void Camera::Describe(ComponentType<Camera>& t) {
    t.Field("m_orthographic", &Camera::m_orthographic)
        .Field("m_fieldOfView", &Camera::m_fieldOfView)
        .Field("m_orthographicSize", &Camera::m_orthographicSize)
        .Field("m_nearClipPlane", &Camera::m_nearClipPlane)
        .Field("m_farClipPlane", &Camera::m_farClipPlane)
        .Field("m_viewportRect", &Camera::m_viewportRect)
        .Field("m_backgroundColor", &Camera::m_backgroundColor)
        .Field("m_clearFlags", &Camera::m_clearFlags)
        .Field("m_depth", &Camera::m_depth)
        .Field("m_cullingMask", &Camera::m_cullingMask);
}

void Camera::OnCreate() { Validate(); }

void Camera::OnEnable() {
    auto& cameras = EnabledIn(GetWorld());
    // A second entry would make AllCameras return this camera twice. A camera that is enabled
    // again goes to the end of the order.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledIn(GetWorld());
    // Removing this way keeps the order of the remaining cameras.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::Report(const std::string& problem) {
    GetWorld().GetLog().Write(LogLevel::Error, "Camera: " + problem, &GetSceneObject());
}

void Camera::Validate() {
    // The tests are written as negations so that NaN, which fails every comparison, is replaced
    // too. Near comes first because the far check and its replacement value build on it.
    if (!(m_nearClipPlane > 0)) {
        Report("m_nearClipPlane must be above 0, was " + std::to_string(m_nearClipPlane) + "; using 0.3");
        m_nearClipPlane = SAFE_NEAR;
    }
    // With near at 200 and far at 50, far becomes max(1000, 2000) = 2000; a fixed 1000 could still
    // lie in front of a large near plane.
    if (!(m_farClipPlane > m_nearClipPlane)) {
        Report("m_farClipPlane must be beyond m_nearClipPlane, was " + std::to_string(m_farClipPlane) + "; using " +
               std::to_string(std::max(SAFE_FAR, m_nearClipPlane * 10)));
        m_farClipPlane = std::max(SAFE_FAR, m_nearClipPlane * 10);
    }
    if (!(m_fieldOfView > 0 && m_fieldOfView < 180)) {
        Report("m_fieldOfView must lie between 0 and 180 degrees, was " + std::to_string(m_fieldOfView) + "; using 60");
        m_fieldOfView = SAFE_FIELD_OF_VIEW;
    }
    if (!(m_orthographicSize > 0)) {
        Report("m_orthographicSize must be above 0, was " + std::to_string(m_orthographicSize) + "; using 5");
        m_orthographicSize = SAFE_ORTHOGRAPHIC_SIZE;
    }
}

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView = degrees;
    Validate();
}

void Camera::SetOrthographicSize(float halfHeight) {
    m_orthographicSize = halfHeight;
    Validate();
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Both planes are stored before the check, so going from 0.3 and 1000 to 2000 and 5000 does
    // not fail halfway.
    m_nearClipPlane = nearPlane;
    m_farClipPlane = farPlane;
    Validate();
}

// ---------------------------------------------------------------------------------------------
// Screen

ScreenRect Camera::PixelRect() const {
    const Screen& screen = GetWorld().GetScreen();
    // The edges are clamped, not the size. An x of -0.25 with width 0.5 leaves 0 to 0.25, which is
    // 200 pixels of an 800-pixel screen.
    float x0 = Clamp01(m_viewportRect.x), y0 = Clamp01(m_viewportRect.y);
    float x1 = Clamp01(m_viewportRect.x + m_viewportRect.width), y1 = Clamp01(m_viewportRect.y + m_viewportRect.height);
    float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::Aspect() const {
    ScreenRect r = PixelRect();
    // An empty rectangle counts as square, so the projection and the conversions never divide by
    // zero here.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

// ---------------------------------------------------------------------------------------------
// Matrices

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Vector3 p = t.Position(), r = t.Right(), u = t.Up(), f = t.Forward();
    Matrix4x4 m;
    // The first index is the column. Each of the first three rows holds a camera axis and the
    // offset that moves the camera to the origin; forward is negated, so a point 5 units ahead
    // gets eye z -5.
    m.m[0][0] = r.x;  m.m[1][0] = r.y;  m.m[2][0] = r.z;  m.m[3][0] = -Vector3::Dot(r, p);
    m.m[0][1] = u.x;  m.m[1][1] = u.y;  m.m[2][1] = u.z;  m.m[3][1] = -Vector3::Dot(u, p);
    m.m[0][2] = -f.x; m.m[1][2] = -f.y; m.m[2][2] = -f.z; m.m[3][2] = Vector3::Dot(f, p);
    m.m[0][3] = 0;    m.m[1][3] = 0;    m.m[2][3] = 0;    m.m[3][3] = 1;
    return m;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (!m_orthographic) return Matrix4x4::Perspective(m_fieldOfView, aspect, m_nearClipPlane, m_farClipPlane);
    float h = m_orthographicSize, w = h * aspect;
    return Matrix4x4::Orthographic(-w, w, -h, h, m_nearClipPlane, m_farClipPlane);
}

// ---------------------------------------------------------------------------------------------
// Conversions

Vector3 Camera::EyePoint(const Vector3& v) const {
    // In perspective the visible half height grows with distance: at 60 degrees and z = 10 it is
    // 10 * tan(30 degrees), about 5.77. A viewport y of 1 then gives 5.77, and 0.5 gives 0.
    float halfHeight = m_orthographic ? m_orthographicSize : v.z * std::tan(m_fieldOfView * DEG_TO_RAD * 0.5f);
    float halfWidth = halfHeight * Aspect();
    return {(v.x * 2 - 1) * halfWidth, (v.y * 2 - 1) * halfHeight, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    Vector3 d = world - t.Position();
    float ex = Vector3::Dot(d, t.Right()), ey = Vector3::Dot(d, t.Up()), ez = Vector3::Dot(d, t.Forward());
    // This undoes EyePoint using the same half height. Behind a perspective camera ez is negative,
    // which mirrors x and y, so callers should check the sign of z before using them.
    float halfHeight = m_orthographic ? m_orthographicSize : ez * std::tan(m_fieldOfView * DEG_TO_RAD * 0.5f);
    if (halfHeight == 0) halfHeight = 1e-20f;  // a point in the eye's plane lies at infinity
    float halfWidth = halfHeight * Aspect();
    return {ex / halfWidth * 0.5f + 0.5f, ey / halfHeight * 0.5f + 0.5f, ez};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * EyePoint(viewport);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    ScreenRect r = PixelRect();
    // An empty rectangle is treated as one pixel wide or high to avoid dividing by zero.
    float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    ScreenRect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Transform& t = GetTransform();
    // Validate keeps the near distance above 0, so the origin differs from the eye and the
    // perspective direction has a length. Orthographic rays are all parallel instead, with only
    // their origins differing.
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_nearClipPlane});
    return Ray(origin, m_orthographic ? t.Forward() : origin - t.Position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // The z is a filler, since only x and y are passed on and the ray starts at the near plane.
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace engine
