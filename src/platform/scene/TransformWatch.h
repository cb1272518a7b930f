#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;
class TransformChanges;

// A system's interest in one transform's world placement (a collider's pose, a drawn mesh's
// matrix), so that the system looks only at what moved instead of polling everything it mirrors.
// While a watch is on, any change of the transform's world placement (its own, a parent's, a
// re-parenting), any change of its object's layer and a request to destroy the object or one of
// its components lists the watch in its TransformChanges, once, until the system takes it.
// Starting a watch lists it at once.
//
// A changed transform tells its watches when it turns dirty, and its descendants only when they
// are not dirty already (Transform::MarkDirty stops there). That is enough because a dirty
// transform's watches are always listed: TransformChanges::Take reads the world placement of every
// watch it hands out, which makes it clean again.
//
// Main thread only. The watch must be stopped (or destroyed) before its transform goes; a
// transform that goes first stops its watches.
class TransformWatch {
public:
    TransformWatch() = default;
    ~TransformWatch() { Stop(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Watches `transform` for `changes` (stopping a watch already on); listed at once.
    void Start(Transform& transform, TransformChanges& changes);
    void Stop();
    bool Watching() const { return m_transform != nullptr; }
    Transform* Watched() const { return m_transform; }
    // Listed in its TransformChanges and not taken yet.
    bool Listed() const { return m_listSlot >= 0; }

private:
    friend class Transform;
    friend class TransformChanges;

    void Notify();

    Transform* m_transform = nullptr;
    TransformChanges* m_changes = nullptr;
    uint32_t m_transformSlot = 0;  // in the transform's list of watches
    int32_t m_listSlot = -1;       // in m_changes' list while listed
};

// The watches of one system whose transforms changed since the system last took them, in the
// order they were first listed.
class TransformChanges {
public:
    TransformChanges() = default;
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;
    ~TransformChanges();

    // Moves the listed watches into `out` (cleared first), in the order listed, and unlists them.
    // Changes made while the caller works through them list the watches again.
    void Take(std::vector<TransformWatch*>& out);
    bool Empty() const { return m_count == 0; }
    size_t Count() const { return m_count; }

private:
    friend class TransformWatch;

    std::vector<TransformWatch*> m_listed;  // nullptr where a listed watch stopped
    size_t m_count = 0;
};

}  // namespace engine
