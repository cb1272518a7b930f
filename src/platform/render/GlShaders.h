#pragma once

namespace engine::glsl {

// Attribute locations shared by the code that fills the buffers and the shaders.
enum MeshAttribute { POSITION = 0, NORMAL = 1, MODEL = 2 /* 2..5 */, ALBEDO = 6, EMISSION = 7, FOG_COLOR = 8 };

// Lit, instanced meshes: Lambert diffuse from one directional light plus ambient, emission
// added, then fog by distance from the eye.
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
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 color = vAlbedo.rgb * (uAmbient + uLightColor * diffuse) + vEmission;
    float distance = length(vWorld - uCameraPosition);
    float keep = 1.0;
    if (uFogMode == 1) keep = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) keep = exp(-uFogParams.z * distance);
    vec3 fog = mix(uFogColor, vFogColor.rgb, vFogColor.a);
    fragColor = vec4(mix(fog, color, keep), vAlbedo.a);
}
)";

// Unlit, blended, camera-facing geometry built on the CPU (line ribbons, particle sprites).
// `aCorner` runs -1..1 across a sprite; a line keeps it at 0, so only sprites get round.
inline constexpr const char* EFFECT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* EFFECT_FRAGMENT = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.75, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * edge);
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
