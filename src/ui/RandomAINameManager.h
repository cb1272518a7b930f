#pragma once

#include <string>
#include <vector>

namespace engine {
class ServiceTable;
}

// Display names for bot participants of the rankings, from two fixed lists:
//   m_nameList            255 names in several scripts: English, Chinese, Japanese and Korean
//                         given names and nicknames, male then female, then "Manuel", "Haruto";
//   m_nameListRestricted  270 names in Latin letters only: the Latin entries of the first list
//                         (without "Baller", "Bird", "Blade"), then 100 player-style handles.
// Both start in their authored order with every new World (the game has one per run), which also
// keeps them and the draw index; nothing is stored.
//
// The two draws share one index: each returns the entry at the index and moves it on by one,
// wrapping to 0 at the end of the list it read. After draws from the longer restricted list the
// index can stand past the end of the mixed list; GetRandomName then reads at the index modulo the
// list's length (and wraps to 0 after it). Main thread only.
class RandomAINameManager {
public:
    static constexpr int NAME_LIST_SIZE = 255;
    static constexpr int NAME_LIST_RESTRICTED_SIZE = 270;

    // Shuffles both lists in place, first the mixed one, with the shared random source; a
    // positive `newSeed` reseeds that source first, so the same seed gives the same orders. Each
    // shuffle is a single random cycle: every entry leaves its place. The draw index is kept.
    static void ShuffleList(int newSeed);
    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();

    static const std::vector<std::string>& NameList() { return Lists().m_nameList; }
    static const std::vector<std::string>& NameListRestricted() { return Lists().m_nameListRestricted; }
    static int CurrentIndex() { return Lists().m_currentIndex; }

private:
    // The class's state, one per World.
    struct NameLists {
        NameLists();
        int m_currentIndex = 0;
        std::vector<std::string> m_nameList;
        std::vector<std::string> m_nameListRestricted;
    };
    friend class engine::ServiceTable;

    static NameLists& Lists();
    static std::string Draw(NameLists& lists, const std::vector<std::string>& list);
};
