#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace engine {

// An ordered list of objects (a parent's children, a scene's roots) in which each object keeps
// its own position, so that taking one out needs no search: its place is left empty, and the list
// closes its gaps the next time it is read, or once gaps outnumber the objects. A poured trail
// puts thousands of grains under one parent, and each burnt grain leaves that list on its own.
//
// The object's position lives in the object: `size_t& ListSlot(const T&)` (a mutable field, as it
// is the list's bookkeeping), found by argument-dependent lookup. An object is in at most one list
// of a kind at a time.
template <class T>
class SlotList {
public:
    size_t Size() const { return m_items.size() - m_gaps; }
    bool Empty() const { return Size() == 0; }

    // The objects in order, without gaps. Adding or removing objects invalidates it.
    const std::vector<T*>& Items() const {
        Close();
        return m_items;
    }
    typename std::vector<T*>::const_iterator begin() const { return Items().begin(); }
    typename std::vector<T*>::const_iterator end() const { return Items().end(); }

    // Position of an object of this list among the others.
    size_t IndexOf(const T& item) const {
        Close();
        return Check(item);
    }

    void PushBack(T& item) {
        ListSlot(item) = m_items.size();
        m_items.push_back(&item);
    }
    // Puts the object at `index` (clamped to the end); the objects from there move up one.
    void Insert(size_t index, T& item) {
        Close();
        index = std::min(index, m_items.size());
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), &item);
        Renumber(index);
    }
    // Takes the object out; throws std::logic_error when it is not in this list.
    void Remove(const T& item) {
        m_items[Check(item)] = nullptr;
        ++m_gaps;
        if (m_gaps > Size()) Close();
    }

private:
    size_t Check(const T& item) const {
        size_t slot = ListSlot(item);
        if (slot >= m_items.size() || m_items[slot] != &item)
            throw std::logic_error("SlotList: the object is not in this list");
        return slot;
    }
    void Close() const {
        if (m_gaps == 0) return;
        std::erase(m_items, nullptr);
        m_gaps = 0;
        Renumber(0);
    }
    void Renumber(size_t from) const {
        for (size_t i = from; i < m_items.size(); ++i) ListSlot(*m_items[i]) = i;
    }

    // Closing gaps on a read changes only the layout, not the order: the reads stay const.
    mutable std::vector<T*> m_items;
    mutable size_t m_gaps = 0;
};

}  // namespace engine
