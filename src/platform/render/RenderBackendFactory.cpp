/*
 * Maps a back-end kind to a newly made instance that the caller owns.
 */
#include "platform/render/GlRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderBackend.h"

namespace engine {

std::unique_ptr<RenderBackend> CreateRenderBackend(RenderBackendKind kind) {
    switch (kind) {
        case RenderBackendKind::Null:
            return std::make_unique<NullRenderBackend>();
        case RenderBackendKind::OpenGL:
            return std::make_unique<GlRenderBackend>();
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    throw std::invalid_argument("unknown render back-end");
}

}  // namespace engine
