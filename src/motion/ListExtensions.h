#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Operations on lists, taking the list first. A list is passed by pointer because a missing list
// (nullptr) is part of each operation's contract: the operations that need a list throw
// std::invalid_argument naming themselves; the others answer as documented per member ("none" is
// the empty value of T: nullptr, 0, "").
//
// Random draws use the World's shared random source (integer draws exclude the upper bound, float
// draws include it), so a seeded run draws the same items every time. Main thread only.
struct ListExtensions {
    // An item at a uniformly drawn index; none for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>* list) {
        Require(list, "GetRandom");
        if (list->empty()) return T{};
        return (*list)[Draw(list->size())];
    }

    // A random item at an index other than that of the first item equal to `exclude` (any item
    // when none is equal); none when the list has fewer than two items. After 100 x Count draws
    // that all hit the excluded index, the last draw is returned. On a list of ints an int
    // argument is an index (the form below).
    template <class T>
        requires(!std::is_same_v<T, int>)
    static T GetRandomExcluding(const std::vector<T>* list, const T& exclude) {
        Require(list, "GetRandomExcluding");
        auto it = std::find(list->begin(), list->end(), exclude);
        if (it == list->end()) return DrawAvoiding(*list, list->size());
        return DrawAvoiding(*list, static_cast<size_t>(it - list->begin()));
    }

    // A random item not contained in `exclude`; after 100 x Count draws without one, the last
    // draw. None when the list has fewer than two items.
    template <class T>
    static T GetRandomExcluding(const std::vector<T>* list, const std::vector<T>& exclude) {
        Require(list, "GetRandomExcluding");
        if (list->size() < 2) return T{};
        size_t index = 0;
        for (size_t attempt = 0; attempt < 100 * list->size(); ++attempt) {
            index = Draw(list->size());
            if (std::find(exclude.begin(), exclude.end(), (*list)[index]) == exclude.end()) break;
        }
        return (*list)[index];
    }

    // A random item at an index other than `excludeIndex`; the item at index 0 when `excludeIndex`
    // is past the end; none when the list has fewer than two items.
    template <class T>
    static T GetRandomExcluding(const std::vector<T>* list, int excludeIndex) {
        Require(list, "GetRandomExcluding");
        if (list->size() < 2) return T{};
        if (excludeIndex >= Count(*list)) return list->front();
        return DrawAvoiding(*list, excludeIndex < 0 ? list->size() : static_cast<size_t>(excludeIndex));
    }

    // Walks the list adding up the weights and returns the first item whose running sum reaches a
    // uniform draw in 0..total; item 0 when the walk ends without a pick (none for an empty list).
    // `weights` needs at least as many entries as the list has items.
    template <class T>
    static T GetRandomWithWeights(const std::vector<T>* list, const std::vector<float>& weights) {
        Require(list, "GetRandomWithWeights");
        if (weights.size() < list->size())
            throw std::invalid_argument("GetRandomWithWeights: " + std::to_string(weights.size()) + " weights for " +
                                        std::to_string(list->size()) + " items");
        if (list->empty()) return T{};
        float total = 0;
        for (float w : weights) total += w;
        const float r = SharedRandom().Range(0.0f, total);
        float sum = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            sum += weights[i];
            if (r <= sum) return (*list)[i];
        }
        return list->front();
    }

    // The last item; none for an empty list.
    template <class T>
    static T LastItem(const std::vector<T>* list) {
        Require(list, "LastItem");
        return list->empty() ? T{} : list->back();
    }

    // In place, from the last position down to 1, swaps the item at n with one drawn from 0..n-1:
    // every item leaves its index (a random cycle, not a uniform shuffle over all orders). Lists of
    // fewer than two items stay as they are.
    template <class T>
    static void Shuffle(std::vector<T>* list) {
        Require(list, "Shuffle");
        if (list->size() < 2) return;
        engine::Random& random = SharedRandom();
        for (int n = Count(*list) - 1; n >= 1; --n) {
            const int k = random.Range(0, n);
            std::swap((*list)[static_cast<size_t>(k)], (*list)[static_cast<size_t>(n)]);
        }
    }

    // Appends every item of `listToAdd` and returns `list`; unchanged when either is missing.
    template <class T>
    static std::vector<T>* Concatenate(std::vector<T>* list, const std::vector<T>* listToAdd) {
        if (list && listToAdd) list->insert(list->end(), listToAdd->begin(), listToAdd->end());
        return list;
    }

    // Appends every item of `listToAdd`, then empties it; nothing when either is missing.
    template <class T>
    static void ConcatAndClear(std::vector<T>* list, std::vector<T>* listToAdd) {
        if (!list || !listToAdd) return;
        if (list == listToAdd) {  // appending a list to itself and then emptying it leaves it empty
            list->clear();
            return;
        }
        list->insert(list->end(), listToAdd->begin(), listToAdd->end());
        listToAdd->clear();
    }

    // Sets every item to `itemToFill`.
    template <class T>
    static void Fill(std::vector<T>* list, const T& itemToFill) {
        if (list) std::fill(list->begin(), list->end(), itemToFill);
    }

    // Sets the items `start` to `end`, both included, when neither lies beyond Count; indices
    // outside the list are skipped.
    template <class T>
    static void Fill(std::vector<T>* list, const T& itemToFill, int start, int end) {
        if (!list || start > Count(*list) || end > Count(*list)) return;
        for (int i = std::max(start, 0); i <= end && i < Count(*list); ++i) (*list)[static_cast<size_t>(i)] = itemToFill;
    }

    // Keeps the first occurrence of each item, in order.
    template <class T>
    static void RemoveDuplicates(std::vector<T>* list) {
        if (!list) return;
        std::vector<T> distinct;
        distinct.reserve(list->size());
        for (const T& item : *list)
            if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
        list->clear();
        list->insert(list->end(), distinct.begin(), distinct.end());
    }

    // Reads each item for a debug channel that this build does not show: no effect.
    template <class T>
    static void DebugLog(const std::vector<T>* list, int /*system*/, const engine::Color& /*colour*/) {
        if (!list) return;
        for (const T& item : *list) (void)item;
    }

    // Appends the item; the new Count (0 without a list).
    template <class T>
    static int Push(std::vector<T>* list, const T& itemToPush) {
        if (!list) return 0;
        list->push_back(itemToPush);
        return Count(*list);
    }

    // The last item, then removes the first item equal to it (so [a, b, a] gives a and leaves
    // [b, a]); none without a list or for an empty one.
    template <class T>
    static T Pop(std::vector<T>* list) {
        if (!list || list->empty()) return T{};
        T item = list->back();
        list->erase(std::find(list->begin(), list->end(), item));
        return item;
    }

    // A new list of the items `start` to `end` - 1 when 0 <= start < end <= Count; otherwise a new
    // empty list.
    template <class T>
    static std::vector<T> Split(const std::vector<T>* list, int start, int end) {
        if (!list || start < 0 || start >= end || end > Count(*list)) return {};
        return std::vector<T>(list->begin() + start, list->begin() + end);
    }

    // Inserts the item at index 0; the new Count (0 without a list).
    template <class T>
    static int Unshift(std::vector<T>* list, const T& itemToUnshift) {
        if (!list) return 0;
        list->insert(list->begin(), itemToUnshift);
        return Count(*list);
    }

    // `index` when it is below Count, else 0 (negative values are returned unchanged).
    template <class T>
    static int WrapIndex(const std::vector<T>* list, int index) {
        if (!list) return 0;
        return index < Count(*list) ? index : 0;
    }

    // `index` when it is below Count, else Count - 1 (no lower bound).
    template <class T>
    static int ClampIndex(const std::vector<T>* list, int index) {
        if (!list) return 0;
        return index < Count(*list) ? index : Count(*list) - 1;
    }

    template <class T>
    static bool IsValidIndex(const std::vector<T>* list, int index) {
        return list && index >= 0 && index < Count(*list);
    }

    // True when no entry is empty or destroyed (an empty list gives true); false without a list.
    static bool AreAllItemsValid(const std::vector<engine::Ref<engine::SceneObject>>* list);

    // Destroys every object that still exists, from the last entry to the first (at the end of the
    // frame), then empties the list.
    static void DestroyAllAndClear(std::vector<engine::Ref<engine::SceneObject>>* list);

private:
    // The current World's.
    static engine::Random& SharedRandom();

    static void Require(const void* list, const char* operation) {
        if (!list) throw std::invalid_argument(std::string(operation) + ": no list given");
    }

    template <class T>
    static int Count(const std::vector<T>& list) {
        return static_cast<int>(list.size());
    }

    // A uniform index in 0..count - 1.
    static size_t Draw(size_t count) {
        return static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(count)));
    }

    // A random item at an index other than `avoid` (past the end: any), drawing up to 100 x Count
    // times; none for fewer than two items.
    template <class T>
    static T DrawAvoiding(const std::vector<T>& list, size_t avoid) {
        if (list.size() < 2) return T{};
        size_t index = 0;
        for (size_t attempt = 0; attempt < 100 * list.size(); ++attempt) {
            index = Draw(list.size());
            if (index != avoid) break;
        }
        return list[index];
    }
};
