#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "core/Zandrel.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

namespace ZDGameplay {

// Base of singletons that serve items of type T from a list and keep a persisted index into it
// (C is the concrete singleton class). A subclass hands its list over with SetList and names the
// index's key through the three virtual operations, which Init reads once:
//
//   class Hats : public ZDGameplay::Accessor<std::string, Hats> {
//   protected:
//       void Init() override { Accessor::Init(); SetList({"Cap", "Crown", "Beret"}); }
//       std::string SetIndexSaveKey() override { return "hat_index"; }
//   };
//
// The index lives in the engine's settings store under the key followed directly by the sub-key,
// or, when UseBuckets answers true, in the persistent store under that (registered) key and
// sub-key. Get wraps or clamps an index into the list (see Get). Main thread only.
template <class T, class C>
class Accessor : public ZDCore::Utils::MonoSingleton<C> {
public:
    // A uniformly drawn item from the shared random source; the empty value of T for an empty
    // list.
    T GetRandom() {
        if (m_list.empty()) return T{};
        const int index = engine::World::Current().GetRandom().Range(0, static_cast<int>(m_list.size()));
        return m_list[static_cast<size_t>(index)];
    }

    // The persisted index, or `defaultValue` when none is stored.
    int GetIndex(int defaultValue) const {
        if (m_useBuckets) return ZDCore::Zandrel::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        return engine::World::Current().Settings().GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    // Persists the index (the persistent store's write needs a registered key).
    void SetIndex(int value) {
        if (m_useBuckets) ZDCore::Zandrel::SetInt(m_saveKey, value, m_saveSubKey);
        else engine::World::Current().Settings().SetInt(m_saveKey + m_saveSubKey, value);
    }
    void IncrementIndex(int increment) { SetIndex(GetIndex(0) + increment); }

    // The item at `index`: when looping, the index wraps over the whole list (m_loopLastX -1:
    // the remainder, keeping the sign of `index`) or, with m_loopLastX X >= 1, steps back by X
    // until it lies inside, so that indices past the end cycle through the last X items; it is
    // then clamped to the list (a negative index reads item 0). Without looping, m_clamp makes
    // indices past the end read the last item. Throws std::out_of_range for an empty list or an
    // index that still lies outside, and std::logic_error when looping with an m_loopLastX other
    // than -1 or at least 1 (the wrapping would never end).
    T Get(int index) const {
        const int n = static_cast<int>(m_list.size());
        if (n == 0) throw std::out_of_range("Accessor::Get: the list is empty");
        if (m_loop) {
            if (m_loopLastX == -1) {
                index %= n;
            } else if (m_loopLastX < 1) {
                throw std::logic_error("Accessor::Get: m_loopLastX " + std::to_string(m_loopLastX) +
                                       " must be -1 or at least 1");
            }
            // Steps of X at once: the same index as subtracting X one step at a time.
            if (index > n - 1) index -= ((index - (n - 1) + m_loopLastX - 1) / m_loopLastX) * m_loopLastX;
            index = std::clamp(index, 0, n - 1);
        } else if (m_clamp) {
            index = std::min(index, n - 1);
        }
        if (index < 0 || index >= n)
            throw std::out_of_range("Accessor::Get: index " + std::to_string(index) + " outside a list of " +
                                    std::to_string(n));
        return m_list[static_cast<size_t>(index)];
    }
    T GetCurrent() const { return Get(GetIndex(0)); }

    bool IsClamped() const { return m_clamp; }
    bool IsLooping() const { return m_loop; }
    int LoopLastX() const { return m_loopLastX; }

protected:
    // Reads the index's key, sub-key and place from the three operations below, in this order.
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return ""; }
    virtual std::string SetIndexSaveSubKey() { return ""; }
    virtual bool UseBuckets() { return false; }

    void SetList(std::vector<T> list) { m_list = std::move(list); }
    void Add(const std::vector<T>& items) { m_list.insert(m_list.end(), items.begin(), items.end()); }
    void Add(const T& item) { m_list.push_back(item); }
    // Removes the first occurrence of each given item.
    void Remove(const std::vector<T>& items) {
        for (const T& item : items) Remove(item);
    }
    void Remove(const T& item) {
        auto it = std::find(m_list.begin(), m_list.end(), item);
        if (it != m_list.end()) m_list.erase(it);
    }
    std::vector<T>& GetList() { return m_list; }

    void SetClamp(bool clamp) { m_clamp = clamp; }
    void SetLoop(bool loop) { m_loop = loop; }
    void SetLoopLastX(int loopLastX) { m_loopLastX = loopLastX; }

private:
    std::vector<T> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;
};

}  // namespace ZDGameplay
