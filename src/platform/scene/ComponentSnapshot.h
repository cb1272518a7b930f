#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;

// An object's components as they are at this moment, for a pass whose handlers may add or remove
// components: the pass walks this copy. The usual handful stays on the stack (a burning trail takes
// thousands of these a frame); a longer list goes to the heap.
class ComponentSnapshot {
public:
    explicit ComponentSnapshot(const std::vector<std::unique_ptr<Component>>& components) : m_count(components.size()) {
        if (m_count > FEW) m_many.resize(m_count);
        Component** out = m_count > FEW ? m_many.data() : m_few.data();
        for (size_t i = 0; i < m_count; ++i) out[i] = components[i].get();
    }
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

    Component* const* begin() const { return m_count > FEW ? m_many.data() : m_few.data(); }
    Component* const* end() const { return begin() + m_count; }

private:
    static constexpr size_t FEW = 8;
    std::array<Component*, FEW> m_few;
    std::vector<Component*> m_many;
    size_t m_count;
};

}  // namespace engine
