#pragma once

#include "platform/render/RenderBackend.h"

namespace engine {

// The headless back-end: draws nothing and reports the calls the OpenGL back-end would make for
// the same frame (one per batch per camera, one each for all sprites (decals among them), all lines and all particles
// of a camera, one for the canvas); shadow maps are not counted.
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    RenderStats Draw(const RenderFrame& frame) override;

    // The counting rule, shared with the tests of the OpenGL back-end.
    static RenderStats Count(const RenderFrame& frame);
};

}  // namespace engine
