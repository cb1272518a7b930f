#pragma once

namespace engine::glsl {

// Attribute locations shared by the code that fills the buffers and the shaders.
enum MeshAttribute { POSITION = 0, NORMAL = 1, MODEL = 2 /* 2..5 */, ALBEDO = 6, EMISSION = 7, FOG_COLOR = 8 };

// Lit, instanced meshes: Lambert diffuse from one directional light plus ambient, the diffuse part
// dimmed where the shadow map says the light is blocked, emission added, then fog by distance from
// the eye.
inline constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aAlbedo;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec4 aFogColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vAlbedo;
out vec3 vEmission;
out vec4 vFogColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    // Cofactor matrix: the inverse transpose up to a positive factor, also under non-uniform scale.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = sign(dot(m[0], cross(m[1], m[2])));
    vNormal = cofactor * aNormal * handedness;
    vWorld = world.xyz;
    vAlbedo = aAlbedo;
    vEmission = aEmission.rgb;
    vFogColor = aFogColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vAlbedo;
in vec3 vEmission;
in vec4 vFogColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform vec3 uShadowParams;  // x: strength 0..1, y: texel size in map units, z: normal offset (world units)
out vec4 fragColor;

// A soft contact shadow: four lookups a texel apart diagonally, each itself a 2 x 2 comparison
// blended by the hardware, together a smooth ramp about three texels wide at a shadow's edge.
float LightVisibility(vec3 n, float facing) {
    // Pushed off the surface along its normal, more where it turns away from the light: no acne.
    vec3 p = vWorld + n * uShadowParams.z * (2.0 - facing);
    vec3 m = (uLightViewProjection * vec4(p, 1.0)).xyz * 0.5 + 0.5;
    if (m.x <= 0.0 || m.y <= 0.0 || m.x >= 1.0 || m.y >= 1.0 || m.z >= 1.0) return 1.0;
    float t = uShadowParams.y;
    float lit = texture(uShadowMap, vec3(m.xy + vec2(-t, -t), m.z)) + texture(uShadowMap, vec3(m.xy + vec2(t, -t), m.z)) +
                texture(uShadowMap, vec3(m.xy + vec2(-t, t), m.z)) + texture(uShadowMap, vec3(m.xy + vec2(t, t), m.z));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing, 0.0);
    if (uShadows != 0 && diffuse > 0.0) diffuse *= mix(1.0, LightVisibility(n, diffuse), uShadowParams.x);
    vec3 color = vAlbedo.rgb * (uAmbient + uLightColor * diffuse) + vEmission;
    float distance = length(vWorld - uCameraPosition);
    float keep = 1.0;
    if (uFogMode == 1) keep = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) keep = exp(-uFogParams.z * distance);
    vec3 fog = mix(uFogColor, vFogColor.rgb, vFogColor.a);
    fragColor = vec4(mix(fog, color, keep), vAlbedo.a);
}
)";

// The shadow casters' depth as the light sees them (the same instance attributes as MESH_VERTEX).
inline constexpr const char* SHADOW_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* SHADOW_FRAGMENT = R"(#version 330 core
void main() {}
)";

// Unlit, blended geometry built on the CPU (line ribbons, ground decals, particle sprites).
// `aCorner` runs -1..1 across a sprite or decal, whose edge fades out over the outer `aSoftness`
// of its radius; a line keeps it at 0, so only sprites and decals get round. A particle also
// fades where the scene lies close behind it, over `aFade` eye units (0: not at all), so that a
// camera-facing sprite that cuts into the floor or a wall melts into it instead of ending on a
// straight edge. The scene's depth is read from a copy (`uSceneDepth`, as the picture's depth
// buffer held it after the meshes) turned back into eye distances through the inverse projection.
inline constexpr const char* EFFECT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in float aSoftness;
layout(location = 4) in float aFade;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec4 vColor;
out vec2 vCorner;
out float vEyeDistance;
flat out float vSoftness;
flat out float vFade;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    vSoftness = max(aSoftness, 0.02);
    vFade = aFade;
    vEyeDistance = -(uView * vec4(aPosition, 1.0)).z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* EFFECT_FRAGMENT = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in float vEyeDistance;
flat in float vSoftness;
flat in float vFade;
uniform int uSoftParticles;
uniform sampler2D uSceneDepth;
uniform mat4 uInverseProjection;
uniform vec4 uViewport;  // x, y, width, height in pixels of the picture
out vec4 fragColor;
float SceneEyeDistance() {
    float depth = texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy), 0).r;
    vec3 ndc = vec3((gl_FragCoord.xy - uViewport.xy) / uViewport.zw, depth) * 2.0 - 1.0;
    vec4 eye = uInverseProjection * vec4(ndc, 1.0);
    return -eye.z / eye.w;
}
void main() {
    float edge = 1.0 - smoothstep(1.0 - vSoftness, 1.0, length(vCorner));
    if (uSoftParticles != 0 && vFade > 0.0) edge *= clamp((SceneEyeDistance() - vEyeDistance) / vFade, 0.0, 1.0);
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The frame's picture copied to the window with its stair-stepped edges smoothed (after FXAA's
// published outline): where the brightness around a pixel changes sharply, it is blended along the
// edge's direction, found from its four diagonal neighbours; elsewhere it is copied as it is. One
// triangle covers the screen, made from gl_VertexID.
inline constexpr const char* SMOOTH_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* SMOOTH_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
const float REDUCE_MIN = 1.0 / 128.0;
const float REDUCE_MUL = 1.0 / 8.0;
const float SPAN_MAX = 8.0;
const float EDGE_MIN = 1.0 / 24.0;  // brightness steps below this are left alone
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec3 middle = texelFetch(uFrame, p, 0).rgb;
    float lNW = Luma(texelFetch(uFrame, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float lNE = Luma(texelFetch(uFrame, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lSW = Luma(texelFetch(uFrame, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float lSE = Luma(texelFetch(uFrame, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float lM = Luma(middle);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(EDGE_MIN, lMax * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * REDUCE_MUL, REDUCE_MIN);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-SPAN_MAX), vec2(SPAN_MAX)) * uTexel;
    vec3 near = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lFar = Luma(far);
    fragColor = vec4((lFar < lMin || lFar > lMax) ? near : far, 1.0);
}
)";

// Canvas elements in screen pixels. aShape: x the kind (0 rectangle, 1 rounded rectangle,
// 2 circle, 3 triangle, 4 glyph), yz the element's size in pixels. aLocal is the place in the
// element's rectangle (0..1), which the shapes are cut out of.
inline constexpr const char* CANVAS_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aShape;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vTexCoord;
out vec4 vColor;
flat out vec3 vShape;
void main() {
    vLocal = aLocal;
    vTexCoord = aTexCoord;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* CANVAS_FRAGMENT = R"(#version 330 core
in vec2 vLocal;
in vec2 vTexCoord;
in vec4 vColor;
flat in vec3 vShape;
uniform sampler2D uGlyphs;
uniform sampler2D uPicture;
out vec4 fragColor;

float ShapeCoverage(int kind, vec2 size) {
    vec2 p = (vLocal - 0.5) * size;  // pixels from the centre
    vec2 halfSize = size * 0.5;
    if (kind == 1) {
        float r = min(min(halfSize.x, halfSize.y), 12.0);
        vec2 q = abs(p) - (halfSize - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        return clamp(0.5 - d, 0.0, 1.0);
    }
    if (kind == 2) {
        vec2 e = p / max(halfSize, vec2(1e-3));
        float d = (length(e) - 1.0) * min(halfSize.x, halfSize.y);
        return clamp(0.5 - d, 0.0, 1.0);
    }
    if (kind == 3) {  // pointing up, filling the rectangle
        float d = abs(p.x) - halfSize.x * (1.0 - vLocal.y);
        return clamp(0.5 - d, 0.0, 1.0);
    }
    return 1.0;
}

void main() {
    int kind = int(vShape.x + 0.5);
    if (kind == 5) {  // a picture, tinted
        vec4 texel = texture(uPicture, vTexCoord);
        if (texel.a <= 0.0) discard;
        fragColor = vColor * texel;
        return;
    }
    float coverage = kind == 4 ? texture(uGlyphs, vTexCoord).r : ShapeCoverage(kind, vShape.yz);
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace engine::glsl
