#include "platform/render/ShadowProjection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/RenderFrame.h"

namespace engine {

ShadowProjection ShadowProjection::Fit(const CameraView& camera, const Vector3& lightDirection, float distance,
                                       int mapSize, float casterReach) {
    // 1. The corners of the camera's frustum from its near plane to `distance` (clip depth of that
    //    eye distance), in world space.
    const float reach = std::clamp(distance, camera.nearPlane * 1.01f, camera.farPlane);
    const float farDepth = std::clamp(camera.projection.MultiplyPoint({0, 0, -reach}).z, -1.0f, 1.0f);
    const Matrix4x4 toWorld = (camera.projection * camera.view).Inverse();
    std::array<Vector3, 8> corners;
    size_t n = 0;
    for (float z : {-1.0f, farDepth})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) corners[n++] = toWorld.MultiplyPoint({x, y, z});

    // 2. Their bounding sphere.
    Vector3 centre;
    for (const Vector3& c : corners) centre += c;
    centre = centre * (1.0f / 8.0f);
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, (c - centre).Magnitude());
    radius = std::ceil(radius * 4.0f) / 4.0f;  // a quarter unit steadies it against rounding

    // 3. The light's axes: forward along the light, right and up across it.
    Vector3 forward = lightDirection.Normalized();
    if (forward.SqrMagnitude() == 0) forward = {0, -1, 0};
    Vector3 helper = std::fabs(forward.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    Vector3 right = Vector3::Cross(helper, forward).Normalized();
    Vector3 up = Vector3::Cross(forward, right);

    // 4. The sphere's centre across the light, snapped to whole texels; its depth range along it.
    ShadowProjection out;
    out.texelWorldSize = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    auto snap = [&](float v) { return std::floor(v / out.texelWorldSize) * out.texelWorldSize; };
    float cx = snap(Vector3::Dot(right, centre)), cy = snap(Vector3::Dot(up, centre));
    float nearest = Vector3::Dot(forward, centre) - radius - casterReach;
    float farthest = Vector3::Dot(forward, centre) + radius;

    // 5. Eye space of the light at the world origin, looking along `forward` (-z in its eye space).
    Matrix4x4 view;
    view.m[0][0] = right.x;    view.m[1][0] = right.y;    view.m[2][0] = right.z;    view.m[3][0] = 0;
    view.m[0][1] = up.x;       view.m[1][1] = up.y;       view.m[2][1] = up.z;       view.m[3][1] = 0;
    view.m[0][2] = -forward.x; view.m[1][2] = -forward.y; view.m[2][2] = -forward.z; view.m[3][2] = 0;
    out.viewProjection = Matrix4x4::Orthographic(cx - radius, cx + radius, cy - radius, cy + radius, nearest, farthest) * view;
    return out;
}

}  // namespace engine
