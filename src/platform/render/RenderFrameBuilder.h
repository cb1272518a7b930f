#pragma once

#include <cstdint>

#include "platform/render/RenderFrame.h"

namespace engine {

// Builds a RenderFrame from the render components' contributions each frame. The frame's mesh
// batches and canvas items are not its business: they stay from frame to frame (MeshInstances
// keeps the batches, the Renderer the canvas items). The frame's vectors keep their capacity from
// frame to frame, so a steady scene builds without allocating.
class RenderFrameBuilder {
public:
    // Starts a frame: empties every list of the previous frame but the mesh batches and the
    // canvas items.
    void Begin(int width, int height, long frameCount);
    void End();

    // A new, empty line of this frame; fill its points and widths.
    LineStrip& NewLine();
    void AddParticle(const ParticleSprite& sprite) { m_frame.particles.push_back(sprite); }
    void AddSprite(const SpriteQuad& sprite) { m_frame.sprites.push_back(sprite); }
    // A round sprite lying flat on the ground, `size` across around `centre` (a decal).
    void AddGroundSprite(const Vector3& centre, float size, const Color& color, int layer, float softness);
    // The first light offered in a frame is the scene's light; later ones are ignored.
    void OfferLight(const LightState& light);
    void AddCamera(const CameraView& camera) { m_frame.cameras.push_back(camera); }
    void AddUi(UiItem item) { m_frame.ui.push_back(std::move(item)); }

    RenderFrame& Frame() { return m_frame; }
    const RenderFrame& Frame() const { return m_frame; }

private:
    RenderFrame m_frame;
    size_t m_lineCount = 0;
};

}  // namespace engine
