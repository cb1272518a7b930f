/*
 * Keeps two parallel arrays per batch, the instance data that is drawn and the renderers that own
 * it, so slot i of one belongs to slot i of the other. Each renderer stores its own batch and slot
 * numbers, and whatever shifts an array must rewrite them. Place and Take move renderers in and
 * out of batches for the public calls. Moves and colour changes are only queued; Update drains
 * both queues, then sorts the new batches and drops the empty ones. Batch numbers change nowhere
 * else, so they hold between Updates.
 */
#include "platform/render/MeshInstances.h"

#include <algorithm>
#include <functional>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace engine {

size_t MeshInstances::BatchKeyHash::operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<uint64_t>()(k.batchId) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    // The layer is shifted by one so that the shadow flag has bit 0 to itself: layer 3 adds 6
    // without shadows and 7 with them.
    return h ^ (static_cast<size_t>(k.layer) << 1) ^ static_cast<size_t>(k.castsShadows);
}

// Renderers may outlive this object, so each is reset to its unheld state. The watches stop in the
// body because m_moved, which they report to, is destroyed after it.
MeshInstances::~MeshInstances() {
    auto release = [](MeshRenderer* r) {
        r->m_instances = nullptr;
        r->m_watch.Stop();
        r->StopObservingMaterial();
        r->m_batch = NONE;
        r->m_recolourSlot = NONE;
    };
    for (auto& owners : m_owners)
        for (MeshRenderer* r : owners) release(r);
    for (MeshRenderer* r : m_meshless) release(r);
}

MeshInstances::BatchKey MeshInstances::KeyOf(const MeshRenderer& r) {
    const Material& material = r.m_material ? *r.m_material : MeshRenderer::DefaultMaterial();
    // The mesh counts by address, so two meshes with equal contents make two batches.
    return {r.m_mesh.get(), material.BatchId(), r.GetSceneObject().Layer(), r.m_castShadows};
}

MeshInstance MeshInstances::InstanceOf(const MeshRenderer& r) {
    const Material& material = r.m_material ? *r.m_material : MeshRenderer::DefaultMaterial();
    return {r.GetTransform().LocalToWorldMatrix(), material.Albedo(), material.EmissionColor(), material.FogColor()};
}

void MeshInstances::Add(MeshRenderer& r) {
    if (r.m_instances) return;
    r.m_instances = this;
    r.m_watch.Start(r.GetTransform(), m_moved);
    r.ObserveMaterial();
    Place(r);
}

void MeshInstances::Remove(MeshRenderer& r, MeshRenderer* moved) {
    if (r.m_instances != this) return;
    r.m_instances = nullptr;
    r.m_watch.Stop();
    r.StopObservingMaterial();
    if (r.m_recolourSlot != NONE) {
        // Cleared, not erased: the other queued renderers hold indices into this list.
        m_recoloured[r.m_recolourSlot] = nullptr;
        r.m_recolourSlot = NONE;
    }
    // When both share a batch, the last entry can fill the gap without shifting the rest. Render
    // slots 2, 5, 9 with 5 removed become 2, 5, the former 9 now holding slot 5. The batch keeps
    // at least the moved renderer, so m_anyEmpty needs no change.
    const bool sameBatch = moved && moved->m_batch == r.m_batch && r.m_batch != MESHLESS;
    if (!sameBatch) {
        Take(r);
        if (moved) Reorder(*moved);
        return;
    }
    // The moved renderer was last in the Renderer's list, so last in its batch too: it takes
    // the removed one's place there as in the list.
    std::vector<MeshInstance>& instances = m_batches[r.m_batch].instances;
    std::vector<MeshRenderer*>& owners = m_owners[r.m_batch];
    instances[r.m_instance] = instances.back();
    owners[r.m_instance] = moved;
    moved->m_instance = r.m_instance;
    instances.pop_back();
    owners.pop_back();
    r.m_batch = NONE;
    --m_count;
}

// One insertion-sort step towards the front. If the last of slots 1, 4, 7, 9 becomes 3, it passes
// 7 and 4, giving 1, 3, 4, 7, and entries 1 to 3 are renumbered.
void MeshInstances::Reorder(MeshRenderer& r) {
    if (r.m_batch == NONE || r.m_batch == MESHLESS) return;
    std::vector<MeshInstance>& instances = m_batches[r.m_batch].instances;
    std::vector<MeshRenderer*>& owners = m_owners[r.m_batch];
    const size_t order = Order(r);
    size_t to = r.m_instance;
    while (to > 0 && Order(*owners[to - 1]) > order) --to;
    if (to == r.m_instance) return;
    std::rotate(instances.begin() + static_cast<std::ptrdiff_t>(to),
                instances.begin() + static_cast<std::ptrdiff_t>(r.m_instance),
                instances.begin() + static_cast<std::ptrdiff_t>(r.m_instance) + 1);
    std::rotate(owners.begin() + static_cast<std::ptrdiff_t>(to), owners.begin() + static_cast<std::ptrdiff_t>(r.m_instance),
                owners.begin() + static_cast<std::ptrdiff_t>(r.m_instance) + 1);
    Renumber(r.m_batch, to, r.m_instance + 1);
}

// Covers from up to but not including to.
void MeshInstances::Renumber(size_t batch, size_t from, size_t to) {
    const std::vector<MeshRenderer*>& owners = m_owners[batch];
    for (size_t i = from; i < to; ++i) owners[i]->m_instance = i;
}

size_t MeshInstances::Order(const MeshRenderer& r) { return r.m_renderSlot; }

void MeshInstances::Rebatch(MeshRenderer& r) {
    r.StopObservingMaterial();
    r.ObserveMaterial();
    // Take goes by the stored batch and slot, not by the key, so it finds the old place although
    // the mesh or material has already been replaced.
    Take(r);
    Place(r);
}

void MeshInstances::Recolour(MeshRenderer& r) {
    // A taken slot means the renderer is already queued, so several colour changes before an
    // Update cost one patch.
    if (r.m_recolourSlot != NONE || r.m_batch == NONE || r.m_batch == MESHLESS) return;
    r.m_recolourSlot = m_recoloured.size();
    m_recoloured.push_back(&r);
}

// Into the batch of its key, after the instances of renderers earlier in the Renderer's list; a
// renderer without a mesh draws nothing.
void MeshInstances::Place(MeshRenderer& r) {
    if (!r.m_mesh) {
        r.m_batch = MESHLESS;
        r.m_instance = m_meshless.size();
        m_meshless.push_back(&r);
        return;
    }
    const BatchKey key = KeyOf(r);
    const size_t batch = BatchFor(key);
    // Fetched only after BatchFor, which may grow both outer vectors and invalidate earlier
    // references.
    std::vector<MeshInstance>& instances = m_batches[batch].instances;
    std::vector<MeshRenderer*>& owners = m_owners[batch];
    const size_t order = Order(r);
    // Searches from the back, so the highest render slot is appended at once. Slot 6 joining 2, 5,
    // 9 steps from 3 to 2 and lands before 9.
    size_t at = owners.size();
    while (at > 0 && Order(*owners[at - 1]) > order) --at;
    instances.insert(instances.begin() + static_cast<std::ptrdiff_t>(at), InstanceOf(r));
    owners.insert(owners.begin() + static_cast<std::ptrdiff_t>(at), &r);
    r.m_batch = batch;
    Renumber(batch, at, owners.size());
    ++m_count;
}

void MeshInstances::Take(MeshRenderer& r) {
    if (r.m_batch == NONE) return;
    if (r.m_batch == MESHLESS) {
        // Order does not matter without a mesh, so the last entry fills the gap. This also works
        // when the renderer is itself the last.
        m_meshless[r.m_instance] = m_meshless.back();
        m_meshless[r.m_instance]->m_instance = r.m_instance;
        m_meshless.pop_back();
        r.m_batch = NONE;
        return;
    }
    // Out of the middle, keeping the others' order.
    std::vector<MeshInstance>& instances = m_batches[r.m_batch].instances;
    std::vector<MeshRenderer*>& owners = m_owners[r.m_batch];
    instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(r.m_instance));
    owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(r.m_instance));
    Renumber(r.m_batch, r.m_instance, owners.size());
    // The empty batch stays until Update, since removing it now would shift the numbers of later
    // batches. Place may refill it before then.
    m_anyEmpty = m_anyEmpty || instances.empty();
    r.m_batch = NONE;
    --m_count;
}

size_t MeshInstances::BatchFor(const BatchKey& key) {
    // The size is the index a new batch will get; for a known key it is ignored.
    auto [it, added] = m_batchIndex.try_emplace(key, m_batches.size());
    if (added) {
        MeshBatch batch;
        batch.mesh = key.mesh;
        batch.batchId = key.batchId;
        batch.layer = key.layer;
        batch.castsShadows = key.castsShadows;
        m_batches.push_back(std::move(batch));
        m_owners.emplace_back();
    }
    return it->second;
}

void MeshInstances::Update() {
    if (!m_moved.Empty()) {
        m_moved.Take(m_movedTaken);
        for (TransformWatch* watch : m_movedTaken) {
            // The cast holds because Add is what starts watches on m_moved, and it passes a
            // MeshRenderer's own watch.
            MeshRenderer& r = static_cast<MeshRenderer::Watch&>(*watch).renderer;
            if (r.m_batch == NONE || r.m_batch == MESHLESS) continue;
            MeshBatch& batch = m_batches[r.m_batch];
            // The layer is part of the key, so a change of layer needs another batch. Place writes
            // a fresh matrix too, and the batch reference must not be used after it.
            if (batch.layer != r.GetSceneObject().Layer()) {
                Take(r);
                Place(r);
                continue;
            }
            batch.instances[r.m_instance].model = r.GetTransform().LocalToWorldMatrix();
        }
    }
    for (MeshRenderer* r : m_recoloured) {
        if (!r) continue;
        // Freed before the skip below, or later colour changes of this renderer would be ignored.
        r->m_recolourSlot = NONE;
        if (r->m_batch == NONE || r->m_batch == MESHLESS) continue;
        MeshInstance fresh = InstanceOf(*r);
        MeshInstance& drawn = m_batches[r->m_batch].instances[r->m_instance];
        drawn.albedo = fresh.albedo;
        drawn.emission = fresh.emission;
        drawn.fogColor = fresh.fogColor;
    }
    m_recoloured.clear();
    // A single new batch is already in order: with m_newBatches at 4, sorting starts at 6 batches.
    // It must precede dropping, which would shift the position m_newBatches marks.
    if (m_batches.size() > m_newBatches + 1) OrderNewBatches();
    if (m_anyEmpty) DropEmptyBatches();
    m_newBatches = m_batches.size();
}

void MeshInstances::OrderNewBatches() {
    std::vector<size_t> order(m_batches.size() - m_newBatches);
    for (size_t i = 0; i < order.size(); ++i) order[i] = m_newBatches + i;
    // Owners are sorted by render slot, so the front one is the batch's earliest. Empty batches
    // sort last.
    auto first = [this](size_t b) { return m_owners[b].empty() ? NONE : Order(*m_owners[b].front()); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return first(a) < first(b); });
    std::vector<MeshBatch> batches;
    std::vector<std::vector<MeshRenderer*>> owners;
    // Goes through temporaries, as moving in place would overwrite batches still to be read. New
    // batches 3, 4, 5 with first slots 8, 2, 5 are taken in the order 4, 5, 3.
    for (size_t b : order) {
        batches.push_back(std::move(m_batches[b]));
        owners.push_back(std::move(m_owners[b]));
    }
    for (size_t i = 0; i < order.size(); ++i) {
        m_batches[m_newBatches + i] = std::move(batches[i]);
        m_owners[m_newBatches + i] = std::move(owners[i]);
        for (MeshRenderer* r : m_owners[m_newBatches + i]) r->m_batch = m_newBatches + i;
    }
    IndexBatches();
}

// Slides the filled batches down over the empty ones, keeping their order: instance counts 2, 0, 3
// become 2, 3, and the owners of batch 2 are told they are in batch 1.
void MeshInstances::DropEmptyBatches() {
    m_anyEmpty = false;
    size_t kept = 0;
    for (size_t i = 0; i < m_batches.size(); ++i) {
        if (m_batches[i].instances.empty()) continue;
        // Skips moving a batch onto itself, which could lose its contents.
        if (kept != i) {
            m_batches[kept] = std::move(m_batches[i]);
            m_owners[kept] = std::move(m_owners[i]);
            for (MeshRenderer* r : m_owners[kept]) r->m_batch = kept;
        }
        ++kept;
    }
    m_batches.resize(kept);
    m_owners.resize(kept);
    IndexBatches();
}

// Needed after any renumbering, since the map stores positions. The fields must match those KeyOf
// fills, or lookups would miss existing batches.
void MeshInstances::IndexBatches() {
    m_batchIndex.clear();
    for (size_t i = 0; i < m_batches.size(); ++i) {
        const MeshBatch& b = m_batches[i];
        m_batchIndex[{b.mesh, b.batchId, b.layer, b.castsShadows}] = i;
    }
}

}  // namespace engine
