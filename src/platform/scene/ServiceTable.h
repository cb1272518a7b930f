#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Objects of which there is one per owner, by type: the World keeps the game's singleton records,
// the access objects and the camera list here, the template library its decoded-clip cache. An
// entry is made on first use and goes with the table, newest first, so a new World starts with
// none of them and nothing of one World reaches the next.
//
//   struct EnabledCameras { std::vector<Camera*> list; };
//   world.Services().Get<EnabledCameras>().list.push_back(this);
//
// T must be default-constructible (a class with a private constructor befriends ServiceTable).
// Main thread only.
class ServiceTable {
public:
    ServiceTable() = default;
    ~ServiceTable() { Clear(); }
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    // The T of this table, made now when there is none.
    template <class T>
    T& Get() {
        size_t slot = SlotOf<T>();
        if (slot >= m_entries.size()) m_entries.resize(slot + 1);
        if (!m_entries[slot]) {
            m_entries[slot] = std::shared_ptr<void>(new T());
            m_creationOrder.push_back(slot);
        }
        return *static_cast<T*>(m_entries[slot].get());
    }
    // The T of this table, or nullptr when none was made.
    template <class T>
    T* Find() const {
        size_t slot = SlotOf<T>();
        return slot < m_entries.size() ? static_cast<T*>(m_entries[slot].get()) : nullptr;
    }
    // Destroys every entry, newest first. An entry made by a destructor meanwhile goes too.
    void Clear();

private:
    // Each type gets a slot number the first time any table asks for it; the numbers are the same
    // in every table, which keeps a lookup to one index.
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t s_slot = NextSlot();
        return s_slot;
    }

    std::vector<std::shared_ptr<void>> m_entries;  // by slot; empty where none was made
    std::vector<size_t> m_creationOrder;
};

}  // namespace engine
