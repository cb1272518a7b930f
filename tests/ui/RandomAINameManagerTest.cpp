/*
 * Checks the content of the two name lists, not the drawing from them. The mixed list is cut by
 * position into its groups, which are checked for end names, script and sorting, and then searched
 * for its repeated names and its one trailing space. The restricted list is rebuilt from the mixed
 * one and compared, so an edit to a Latin name in one list must be made in the other as well.
 * Positions are written as numbers, so adding or removing a name shifts every group behind it.
 */
#include "ui/RandomAINameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using Names = std::vector<std::string>;

// Does no range check: start + count must not pass the end of the list. The tests that slice
// assert the list's size first for this reason.
Names Slice(const Names& list, size_t start, size_t count) {
    return Names(list.begin() + static_cast<std::ptrdiff_t>(start),
                 list.begin() + static_cast<std::ptrdiff_t>(start + count));
}

// The whole string has to match, so a space, a digit, an accented letter or an empty name all make
// it false.
bool IsLatin(const std::string& s) { return std::regex_match(s, std::regex("[A-Za-z]+")); }

// Every byte sequence of one script (the first code point's block decides).
bool AllInBlock(const Names& names, char32_t low, char32_t high) {
    for (const std::string& n : names) {
        const auto* b = reinterpret_cast<const unsigned char*>(n.data());
        // A lead byte of the form 1110xxxx opens a three-byte UTF-8 sequence, the length used by
        // the blocks checked here. The size test comes first and keeps the reads of b[1] and b[2]
        // inside the name.
        if (n.size() < 3 || (b[0] & 0xF0) != 0xE0) return false;
        // Joins 4, 6 and 6 payload bits. For the bytes E4 B8 80 that is 0x4000 | 0xE00 | 0 =
        // 0x4E00, the lower bound of the Han range used below.
        const char32_t cp = static_cast<char32_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        if (cp < low || cp > high) return false;
    }
    return true;
}

TEST(RandomAINameListsTest, TheMixedListHasItsGroupsInOrder) {
    testsupport::TestWorld world;
    const Names& list = RandomAINameManager::NameList();
    ASSERT_EQ(list.size(), 255u);
    // Each start is the previous start plus its count (62 + 20 = 82, 82 + 11 = 93), and the last
    // group ends at 255, so the table covers the list without gaps. Null end names mark the groups
    // that are checked by script instead.
    struct Group {
        const char* what;
        size_t start, count;
        const char* first;
        const char* last;
    } groups[] = {
        {"English male", 0, 62, "Aiden", "Zach"},
        {"Chinese male", 62, 20, nullptr, nullptr},
        {"Japanese male", 82, 11, nullptr, nullptr},
        {"Korean male", 93, 10, nullptr, nullptr},
        {"male nicknames", 103, 24, "Baller", "Wiz"},
        {"English female", 127, 61, "Abigail", "Zoe"},
        {"Chinese female", 188, 20, nullptr, nullptr},
        {"Japanese female", 208, 11, nullptr, nullptr},
        {"Korean female", 219, 10, nullptr, nullptr},
        {"nicknames", 229, 24, "Blaze", "Venus"},
        {"last two", 253, 2, "Manuel", "Haruto"},
    };
    for (const Group& g : groups) {
        const Names names = Slice(list, g.start, g.count);
        if (g.first) {
            EXPECT_EQ(names.front(), g.first) << g.what;
            EXPECT_EQ(names.back(), g.last) << g.what;
            EXPECT_TRUE(std::all_of(names.begin(), names.end(), IsLatin)) << g.what;
        }
        // The last two entries are left out because they are not sorted: "Manuel" stands before
        // "Haruto".
        if (g.first && g.start < 253) {
            EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << g.what;
        }
    }
    EXPECT_TRUE(AllInBlock(Slice(list, 62, 20), 0x4E00, 0x9FFF));   // Han
    EXPECT_TRUE(AllInBlock(Slice(list, 188, 20), 0x4E00, 0x9FFF));
    EXPECT_TRUE(AllInBlock(Slice(list, 82, 11), 0x3040, 0x309F));   // hiragana
    EXPECT_TRUE(AllInBlock(Slice(list, 208, 11), 0x3040, 0x309F));
    EXPECT_TRUE(AllInBlock(Slice(list, 93, 10), 0xAC00, 0xD7AF));   // Hangul syllables
    EXPECT_TRUE(AllInBlock(Slice(list, 219, 10), 0xAC00, 0xD7AF));
}

TEST(RandomAINameListsTest, TheMixedListKeepsItsQuirks) {
    testsupport::TestWorld world;
    const Names& list = RandomAINameManager::NameList();
    std::map<std::string, std::vector<size_t>> at;
    // Places are added in rising order, so for a repeated name p[0] is the earlier one; the range
    // checks below rely on that.
    for (size_t i = 0; i < list.size(); ++i) at[list[i]].push_back(i);
    std::vector<std::string> repeated;
    for (const auto& [name, places] : at)
        if (places.size() > 1) repeated.push_back(name);
    ASSERT_EQ(repeated.size(), 3u);
    int englishInBoth = 0, japaneseInBoth = 0, chineseTwiceInARow = 0;
    for (const std::string& name : repeated) {
        const auto& p = at[name];
        ASSERT_EQ(p.size(), 2u) << name;
        // The ranges are the groups of the table above: 0 to 61 and 127 to 187 here, 82 to 92 and
        // 208 to 218 for the Japanese pair, and two neighbouring places within 188 to 207 for the
        // Chinese one.
        if (p[0] < 62 && p[1] >= 127 && p[1] < 188) ++englishInBoth;
        if (p[0] >= 82 && p[0] < 93 && p[1] >= 208 && p[1] < 219) ++japaneseInBoth;
        if (p[0] >= 188 && p[1] == p[0] + 1 && p[1] < 208) ++chineseTwiceInARow;
    }
    // With three repeated names in all, one of each kind accounts for every repeat.
    EXPECT_EQ(englishInBoth, 1);
    EXPECT_EQ(japaneseInBoth, 1);
    EXPECT_EQ(chineseTwiceInARow, 1);
    // back() needs a non-empty string, so this search relies on the list having no empty entry.
    const auto trailing = std::count_if(list.begin(), list.end(), [](const std::string& n) { return n.back() == ' '; });
    EXPECT_EQ(trailing, 1);
    const auto trailingAt = std::find_if(list.begin(), list.end(), [](const std::string& n) { return n.back() == ' '; });
    EXPECT_TRUE(AllInBlock({trailingAt->substr(0, trailingAt->size() - 1)}, 0x4E00, 0x9FFF)) << *trailingAt;
}

TEST(RandomAINameListsTest, TheRestrictedListIsTheLatinEntriesWithoutThreeNicknamesThenHandles) {
    testsupport::TestWorld world;
    const Names& mixed = RandomAINameManager::NameList();
    const Names& restricted = RandomAINameManager::NameListRestricted();
    ASSERT_EQ(restricted.size(), 270u);
    Names latin;
    std::copy_if(mixed.begin(), mixed.end(), std::back_inserter(latin), IsLatin);
    // The sum of the Latin groups: 62 + 24 + 61 + 24 + 2 = 173. Without the three nicknames 170
    // remain, and 100 handles bring the restricted list to 270.
    EXPECT_EQ(latin.size(), 173u);
    std::erase_if(latin, [](const std::string& n) { return n == "Baller" || n == "Bird" || n == "Blade"; });
    // Compares places as well as names, so the restricted list must keep the mixed list's order.
    EXPECT_EQ(Slice(restricted, 0, 170), latin);

    const Names handles = Slice(restricted, 170, 100);
    for (const char* example : {"Yeet", "Jellybean", "Potato", "Player"})
        EXPECT_NE(std::find(handles.begin(), handles.end(), example), handles.end()) << example;
    auto count = [&](auto pred) { return std::count_if(handles.begin(), handles.end(), pred); };
    EXPECT_EQ(count([](const std::string& h) { return h.back() == ','; }), 2);
    EXPECT_EQ(count([](const std::string& h) { return h.find(' ') != std::string::npos; }), 1);
    EXPECT_GE(count([](const std::string& h) { return std::all_of(h.begin(), h.end(), ::isdigit); }), 2);
    EXPECT_GE(count([](const std::string& h) { return std::any_of(h.begin(), h.end(), ::isdigit) &&
                                                      std::any_of(h.begin(), h.end(), ::isalpha); }), 2);
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as less than 0x80.
    for (const std::string& h : restricted)
        EXPECT_TRUE(std::all_of(h.begin(), h.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << h;
}

}  // namespace
