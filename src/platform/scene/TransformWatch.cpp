/*
 * Links each watch into two lists, its transform's watches and a system's change list, and stores
 * its slot in both so that it can be unlinked without a search. Start and Notify make the links;
 * Stop and Take undo them.
 */
#include "platform/scene/TransformWatch.h"

#include "platform/scene/Transform.h"

namespace engine {

void TransformWatch::Start(Transform& transform, TransformChanges& changes) {
    Stop();
    m_transform = &transform;
    m_changes = &changes;
    m_transformSlot = static_cast<uint32_t>(transform.m_watches.size());
    transform.m_watches.push_back(this);
    Notify();
}

void TransformWatch::Stop() {
    if (!m_transform) return;
    std::vector<TransformWatch*>& watches = m_transform->m_watches;
    // The last watch fills the vacated slot, so its stored slot must follow. With watches A, B, C,
    // stopping A moves C to slot 0 and leaves C, B. Stopping the last one assigns it to itself.
    TransformWatch* last = watches.back();
    watches[m_transformSlot] = last;
    last->m_transformSlot = m_transformSlot;
    watches.pop_back();
    if (m_listSlot >= 0) {
        m_changes->m_listed[static_cast<size_t>(m_listSlot)] = nullptr;
        --m_changes->m_count;
        m_listSlot = -1;
    }
    m_transform = nullptr;
    m_changes = nullptr;
}

void TransformWatch::Notify() {
    if (m_listSlot >= 0) return;
    m_listSlot = static_cast<int32_t>(m_changes->m_listed.size());
    m_changes->m_listed.push_back(this);
    ++m_changes->m_count;
}

TransformChanges::~TransformChanges() {
    for (TransformWatch* w : m_listed)
        if (w) w->m_listSlot = -1;
}

void TransformChanges::Take(std::vector<TransformWatch*>& out) {
    out.clear();
    out.swap(m_listed);
    m_count = 0;
    size_t kept = 0;
    for (TransformWatch* w : out) {
        if (!w) continue;
        w->m_listSlot = -1;
        // A transform stays dirty until its world placement is read, and a dirty transform does
        // not tell its watches of further changes: reading it here keeps them told.
        w->m_transform->LocalToWorldMatrix();
        out[kept++] = w;
    }
    out.resize(kept);
}

}  // namespace engine
