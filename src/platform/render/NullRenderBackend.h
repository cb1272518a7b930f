#pragma once

#include "platform/render/RenderBackend.h"

namespace engine {

// The headless back-end: draws nothing and reports the calls the OpenGL back-end would make for
// the same frame (one per batch per camera, one for all lines and one for all particles of a
// camera, one for the canvas).
class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    RenderStats Draw(const RenderFrame& frame) override;

    // The counting rule, shared with the tests of the OpenGL back-end.
    static RenderStats Count(const RenderFrame& frame);
};

}  // namespace engine
