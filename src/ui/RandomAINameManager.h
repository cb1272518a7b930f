#pragma once

#include <string>
#include <vector>

// Display names for bot participants of the rankings, from two fixed lists:
//   m_nameList            255 names in several scripts: English, Chinese, Japanese and Korean
//                         given names and nicknames, male then female, then "Manuel", "Haruto";
//   m_nameListRestricted  270 names in Latin letters only: the Latin entries of the first list
//                         (without "Baller", "Bird", "Blade"), then 100 player-style handles.
// Both start in their authored order at every start of the program; nothing is stored.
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

    static const std::vector<std::string>& NameList() { return m_nameList; }
    static const std::vector<std::string>& NameListRestricted() { return m_nameListRestricted; }
    static int CurrentIndex() { return m_currentIndex; }

private:
    static std::string Draw(const std::vector<std::string>& list);

    static int m_currentIndex;
    static std::vector<std::string> m_nameList;
    static std::vector<std::string> m_nameListRestricted;
};
