#pragma once

#include <optional>

namespace ZDCore::SaveData {

// A stored counter that could not be read as one (text "abc", a float 3.5, a level below 0): the
// game plays on from a safe value and leaves the stored value as it is until its own count passes
// it, so that a mistaken read never overwrites the player's progress with a smaller number. A
// stored value that is not a number at all is passed by the first count written.
class StoredHold {
public:
    // Keep the stored value; `number` is the number it stands for, when it stands for one.
    void Keep(std::optional<double> number) {
        m_active = true;
        m_threshold = number;
    }
    void Release() { m_active = false; }
    bool Active() const { return m_active; }

    // Whether `value` may be written over the stored value; a value that passes it releases the hold.
    bool Allows(int value) {
        if (m_active && m_threshold && !(value > *m_threshold)) return false;
        m_active = false;
        return true;
    }

private:
    bool m_active = false;
    std::optional<double> m_threshold;
};

}  // namespace ZDCore::SaveData
