#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class Mesh;

// Builds a RenderFrame from the render components' contributions. Instances of the same mesh,
// material batch, layer and shadow casting land in one MeshBatch, which the back-ends draw with one instanced
// call. The frame's vectors keep their capacity from frame to frame, so a steady scene builds
// without allocating.
class RenderFrameBuilder {
public:
    // Starts a frame: empties every list of the previous frame.
    void Begin(int width, int height, long frameCount);
    // Drops batches that got no instance in this frame.
    void End();

    // Inline: it runs once for every drawn object, thousands of times a frame.
    void AddMeshInstance(const Mesh& mesh, const Material& material, int layer, const Matrix4x4& model,
                         bool castsShadows = true) {
        const BatchKey key{&mesh, material.BatchId(), layer, castsShadows};
        const size_t index = m_lastIndex != SIZE_MAX && key == m_lastKey ? m_lastIndex : BatchIndex(key);
        m_frame.batches[index].instances.push_back({model, material.Albedo(), material.EmissionColor(), material.FogColor()});
    }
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
    struct BatchKey {
        const Mesh* mesh;
        uint64_t batchId;
        int layer;
        bool castsShadows;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const;
    };

    // The batch of `key`, made when it is new; remembered as the last one.
    size_t BatchIndex(const BatchKey& key);

    RenderFrame m_frame;
    size_t m_lineCount = 0;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> m_batchIndex;
    BatchKey m_lastKey{nullptr, 0, 0, true};  // consecutive instances usually share a batch
    size_t m_lastIndex = SIZE_MAX;
};

}  // namespace engine
