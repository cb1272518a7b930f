#pragma once

namespace engine {

// What a back-end drew (or, for the null back-end, would have drawn) in one frame.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;       // instanced mesh calls + sprite, line and particle calls + canvas calls
    int meshDrawCalls = 0;   // one per batch per camera that draws its layer
    int instances = 0;       // mesh instances drawn, summed over cameras
    int lineStrips = 0;
    int sprites = 0;         // flat quads in the scene: sprites and ground decals
    int shadowCasters = 0;   // instances drawn into shadow maps (the OpenGL back-end only)
    int particles = 0;
    int uiImages = 0;
    int uiLabels = 0;
};

}  // namespace engine
