#pragma once

#include <memory>
#include <string>

#include "platform/render/ImageRgba.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace engine {

// Draws a RenderFrame. The Renderer calls Draw once per frame in its OnRender turn, on the main
// thread; the GL back-end needs its context current then (the Window makes it so).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    virtual RenderStats Draw(const RenderFrame& frame) = 0;
    // Frees what the last frames did not use (answer to the game's unload request).
    virtual void ReleaseUnused() {}
    // Reads back what the last Draw produced (before the window shows it); false when the
    // back-end has no pixels (the null back-end).
    virtual bool ReadPixels(ImageRgba& /*out*/) { return false; }
};

enum class RenderBackendKind {
    Null,     // headless: counts what would be drawn
    OpenGL,   // OpenGL 3.3 core through libepoxy; needs a current context
};

// The one place that picks a back-end. Throws std::runtime_error when the OpenGL back-end cannot
// start (no context, a driver below 3.3, a shader that does not compile).
std::unique_ptr<RenderBackend> CreateRenderBackend(RenderBackendKind kind);

}  // namespace engine
