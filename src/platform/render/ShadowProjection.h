#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace engine {

struct CameraView;

// The light's view for one camera's shadow map: an orthographic projection along the light that
// covers what the camera sees from its near plane out to `distance`.
//
// Design note. The box is the bounding sphere of that part of the camera's frustum, seen along
// the light, rather than the tightest box around it: a sphere keeps its size when the camera moves
// or turns, and its centre is snapped to whole shadow-map texels, so that a moving or shaking
// camera does not make the shadows' edges crawl. The price is some resolution; a casual game's
// soft contact shadows need little. The box reaches `casterReach` world units further towards
// the light than the frustum, so that tall things outside the view still cast into it.
struct ShadowProjection {
    Matrix4x4 viewProjection;    // world to the light's clip space (-1..1 in x, y and z)
    float texelWorldSize = 0;    // world units one shadow-map texel covers

    static ShadowProjection Fit(const CameraView& camera, const Vector3& lightDirection, float distance, int mapSize,
                                float casterReach = 30.0f);
};

}  // namespace engine
