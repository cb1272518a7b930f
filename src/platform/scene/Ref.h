#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace engine {

// A reference to a scene object or component that reads as empty once its target is destroyed,
// so no raw pointer outlives its object. Two references are equal when they name the same target;
// an empty reference equals nullptr, and so does a reference whose target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target), m_life(target ? target->GetLifeline() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_ptr(other.RawPointer()), m_life(other.RawLifeline()) {}

    T* Get() const { return (m_life && m_life->alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

    // The target as T's subclass U, or an empty reference.
    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (U* u = dynamic_cast<U*>(Get())) r = Ref<U>(u);
        return r;
    }

    // A destroyed target compares equal to nullptr, as an empty reference does.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions and containers only; never dereference the raw pointer.
    T* RawPointer() const { return m_ptr; }
    const std::shared_ptr<Lifeline>& RawLifeline() const { return m_life; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<Lifeline> m_life;
};

}  // namespace engine
