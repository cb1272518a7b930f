#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/RichText.h"

namespace engine {

class Mesh;

// What one frame draws, gathered by the Renderer from the scene and handed to a back-end. Plain
// data in screen pixels (origin bottom left) and world space; a back-end may keep nothing of it
// beyond the call.

// One camera's pass, in camera depth order.
struct CameraView {
    ScreenRect viewport;        // pixels
    bool clearColor = true;     // fill the viewport with `background` first
    bool clearDepth = true;
    Color background = Color::Black();
    Matrix4x4 view;             // world to eye (OpenGL convention: the eye looks along -z)
    Matrix4x4 projection;       // eye to clip
    Vector3 position;           // world position of the eye (fog distance, billboards)
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers this camera draws
    float nearPlane = 0.3f;     // eye distances of the projection's clip planes
    float farPlane = 1000.0f;
    // The colour behind this camera's picture: its background when it clears to a colour, else
    // the background of the last camera before it that did (fog may fade into it).
    Color sky = Color::Black();

    bool Draws(int layer) const { return (cullingMask >> layer) & 1u; }
};

// One object of an instanced batch.
struct MeshInstance {
    Matrix4x4 model;   // object to world
    Color albedo;      // _Color x _BaseColor
    Color emission;    // _EmissionColor
    Color fogColor;    // _FogColor (alpha 0: the scene's fog colour)
};

// Every object with the same mesh and material batch (see Material::BatchId) on one layer, that
// casts a shadow or does not.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    uint64_t batchId = 0;
    int layer = 0;
    bool castsShadows = true;
    std::vector<MeshInstance> instances;
};

struct LightState {
    bool present = false;
    Vector3 direction{0, -1, 0};  // world direction the light travels
    Color color = Color::White();
    float intensity = 1.0f;
    bool shadows = false;          // the casting batches shadow what the camera sees
    float shadowStrength = 0.6f;   // share of the light a shadow takes away, 0..1
    float shadowDistance = 40.0f;  // world units from the eye within which shadows are drawn
};

// A polyline drawn as a camera-facing ribbon.
struct LineStrip {
    std::vector<Vector3> points;  // world space
    std::vector<float> widths;    // world units, one per point
    Color startColor = Color::White();
    Color endColor = Color::White();
    int layer = 0;
};

// One particle, drawn as a camera-facing round sprite.
struct ParticleSprite {
    Vector3 position;
    float size = 0.1f;       // world units across
    Color color = Color::White();
    int layer = 0;
    float softness = 0.25f;  // share of the radius over which the edge fades out, 0..1
    bool flat = false;       // a level disc (light on the floor) instead of a sprite facing the eye
};


// A flat sprite in the scene (SpriteRenderer; a Decal or DecalField lays it on the ground): a quad
// in world space, unlit and blended, cut to an ellipse when `round`.
struct SpriteQuad {
    Vector3 corners[4];  // lower left, lower right, upper right, upper left
    Color color = Color::White();
    bool round = false;
    int layer = 0;
    float softness = 0.25f;  // round: share of the radius over which the edge fades out, 0..1
};

// What an image's sprite name draws (see SpriteShapes): a built-in shape, or a picture file.
enum class UiShape { Rectangle, RoundedRectangle, Circle, Triangle, Picture };

// A canvas image: its visible polygon (a triangle fan from the first point: the whole rectangle,
// or the filled part of it) in screen pixels, with each point's place in the image's rectangle
// (0..1 from its lower left corner), which the shape is cut out of.
struct UiImage {
    std::vector<Vector2> points;
    std::vector<Vector2> local;
    Vector2 pixelSize;  // the rectangle's size in pixels
    Color color = Color::White();
    UiShape shape = UiShape::Rectangle;
    std::string picture;  // UiShape::Picture: the PNG file, drawn over the rectangle, tinted by color
};

// A canvas text label: styled runs laid out in the label's rectangle, given in pixels around the
// node's pivot, and placed on screen by `toScreen` (which may rotate and scale).
struct UiLabel {
    std::vector<TextRun> runs;
    float fontSize = 14;  // pixels
    Alignment alignment = Alignment::UpperLeft;
    LayoutRect rect;      // pixels, the node's local rectangle scaled to pixels
    Matrix4x4 toScreen;   // those pixels to screen pixels
};

// Canvas elements in draw order (later ones in front).
struct UiItem {
    enum class Kind { Image, Label } kind = Kind::Image;
    UiImage image;
    UiLabel label;
};

struct RenderFrame {
    int width = 0;   // drawable size in pixels
    int height = 0;
    long frame = 0;  // the World's frame count
    std::vector<CameraView> cameras;
    LightState light;
    RenderSettings settings;
    std::vector<MeshBatch> batches;
    std::vector<LineStrip> lines;
    std::vector<ParticleSprite> particles;
    std::vector<SpriteQuad> sprites;
    std::vector<UiItem> ui;
};

}  // namespace engine
