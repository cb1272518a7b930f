#include "platform/scene/ServiceTable.h"

#include <atomic>

namespace engine {

size_t ServiceTable::NextSlot() {
    static std::atomic<size_t> s_next{0};
    return s_next++;
}

void ServiceTable::Clear() {
    while (!m_creationOrder.empty()) {
        size_t slot = m_creationOrder.back();
        m_creationOrder.pop_back();
        // Moved out first: the destructor may look the table up.
        std::shared_ptr<void> entry = std::move(m_entries[slot]);
        entry.reset();
    }
    m_entries.clear();
}

}  // namespace engine
