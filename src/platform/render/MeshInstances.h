#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/scene/TransformWatch.h"

namespace engine {

class MeshRenderer;

// The mesh instances of a Renderer's frames, kept from one frame to the next. A MeshRenderer's
// instance goes into its batch when the renderer is enabled, is patched when its transform, its
// object's layer, its material's colours or its mesh, material or shadow casting change, and goes
// when the renderer is disabled; so a frame costs what changed in it, not what is drawn. A field
// of thousands of resting grains costs nothing a frame.
//
// Instances of one mesh, material batch (Material::BatchId), layer and shadow casting share one
// MeshBatch, which the back-ends draw with one instanced call. Within a batch the instances keep
// the order of their renderers in the Renderer's list (RenderComponent's render slot), so the
// picture is the same as that of a frame gathered afresh in that order, ties of depth included.
// Batches keep the order in which they were first needed, those new in a frame in the order of
// their first renderers in the Renderer's list; one left empty is dropped at the next Update.
class MeshInstances {
public:
    static constexpr size_t NONE = SIZE_MAX;
    static constexpr size_t MESHLESS = SIZE_MAX - 1;  // a held renderer's batch when it has no mesh

    explicit MeshInstances(std::vector<MeshBatch>& batches) : m_batches(batches) {}
    ~MeshInstances();
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;

    // The renderer's instance starts (it was enabled) or ends (disabled). When the Renderer's
    // list moved another mesh renderer into the removed one's render slot, `moved` is that one.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer, MeshRenderer* moved);
    // The Renderer's list moved this renderer from its end into an earlier render slot.
    void Reorder(MeshRenderer& renderer);
    // What decides the renderer's batch (mesh, material, shadow casting) changed.
    void Rebatch(MeshRenderer& renderer);
    // The colours of the renderer's material changed.
    void Recolour(MeshRenderer& renderer);

    // Brings every changed instance up to date, before a frame is drawn.
    void Update();

    // Instances drawn, and renderers held (those without a mesh draw nothing).
    size_t Count() const { return m_count; }
    size_t Held() const { return m_count + m_meshless.size(); }
    template <class F>
    void ForEachHeld(F&& f) const {
        for (const auto& owners : m_owners)
            for (MeshRenderer* r : owners) f(*r);
        for (MeshRenderer* r : m_meshless) f(*r);
    }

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

    static BatchKey KeyOf(const MeshRenderer& renderer);
    static MeshInstance InstanceOf(const MeshRenderer& renderer);
    static size_t Order(const MeshRenderer& renderer);
    void Place(MeshRenderer& renderer);
    void Take(MeshRenderer& renderer);
    void Renumber(size_t batch, size_t from, size_t to);
    size_t BatchFor(const BatchKey& key);
    void OrderNewBatches();
    void DropEmptyBatches();
    void IndexBatches();

    std::vector<MeshBatch>& m_batches;
    std::vector<std::vector<MeshRenderer*>> m_owners;  // by batch, in instance order
    std::unordered_map<BatchKey, size_t, BatchKeyHash> m_batchIndex;
    TransformChanges m_moved;
    std::vector<TransformWatch*> m_movedTaken;
    std::vector<MeshRenderer*> m_recoloured;  // nullptr where a listed renderer went
    std::vector<MeshRenderer*> m_meshless;    // held renderers without a mesh
    size_t m_count = 0;
    bool m_anyEmpty = false;
    size_t m_newBatches = 0;  // batches from here on were made since the last Update
};

}  // namespace engine
