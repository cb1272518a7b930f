#pragma once

#include <vector>

#include "platform/app/Screen.h"
#include "platform/camera/ViewportRect.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class World;

// What a camera does with its viewport before drawing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view of the scene from its object's position, looking along the object's forward (+z) with
// its up (+y) up; the object's scale is ignored. Perspective (vertical field of view) or
// orthographic (half height `orthographicSize`), drawn into a normalised part of the screen.
//
// Coordinates: screen points are pixels of World::GetScreen() with the origin at the bottom left;
// viewport points are (0, 0) at the bottom left of this camera's rectangle and (1, 1) at its top
// right; the z of a screen or viewport point is the distance in world units in front of the camera
// (along its forward axis). Matrices follow OpenGL: the view matrix maps world space to an eye
// space looking along -z, the projection maps that to clip space.
//
// Fields out of range (near plane not above 0, far plane not beyond near, field of view outside
// (0, 180), orthographic size not above 0) are reported as errors naming the object when the
// camera is created and replaced by safe values.
class Camera final : public Component {
public:
    Camera();

    // The main camera of the World: the first enabled camera (in enable order) on an object tagged
    // "MainCamera", else the first enabled camera; nullptr when there is none. Without an argument,
    // of World::Current().
    static Camera* Main();
    static Camera* Main(World& world);
    // Every enabled camera of the World in drawing order (depth, then enable order).
    static std::vector<Camera*> AllCameras(World& world);

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float FieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    float NearClipPlane() const { return m_nearClipPlane; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetClipPlanes(float nearPlane, float farPlane);
    const ViewportRect& Rect() const { return m_viewportRect; }
    void SetRect(const ViewportRect& rect) { m_viewportRect = rect; }
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    // A world-space offset of the drawn view only (a screen shake): the renderer draws from the
    // shifted eye, while pointer rays, the matrices below and the point conversions ignore it, so
    // that a shake never moves what the player aims at.
    const Vector3& ShakeOffset() const { return m_shakeOffset; }
    void SetShakeOffset(const Vector3& offset) { m_shakeOffset = offset; }

    // This camera's part of the screen in pixels (the rectangle clipped to the screen), and its
    // width over its height.
    ScreenRect PixelRect() const;
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    Matrix4x4 ViewMatrix() const;        // world to eye
    Matrix4x4 ProjectionMatrix() const;  // eye to clip

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point: away from the eye (perspective) or along the forward
    // axis (orthographic).
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    static void Describe(ComponentType<Camera>& t);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Validate();
    void Report(const std::string& problem);
    Vector3 EyePoint(const Vector3& viewport) const;  // camera local, +z forward

    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    ViewportRect m_viewportRect;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    float m_depth = 0.0f;
    LayerMask m_cullingMask = ALL_LAYERS;
    Vector3 m_shakeOffset;
};

}  // namespace engine
