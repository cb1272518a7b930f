#include "ui/NameCollator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(NameCollatorTest, NamesCompareByTheLanguageNotByTheirBytes) {
    const NameCollator english("en");
    struct Case {
        const char* a;
        const char* b;
        int sign;  // of Compare(a, b)
    } cases[] = {
        {"Abigail", "Zoe", -1},
        {"Zoe", "Abigail", 1},
        {"Emma", "Emma", 0},
        {"zoe", "Abigail", 1},     // bytes put every capital first
        {"émile", "Zoe", -1},      // bytes put the accented letter after every ASCII one
        {"emile", "émile", -1},    // the accent is a secondary difference
        {"ana", "Ana", -1},        // lower case before upper case at the tertiary level
        {"Noah", "Noah ", -1},     // the trailing space counts
        {"item2", "item10", 1},    // no numeric collation: digits compare one by one
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(english.Compare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
}

TEST(NameCollatorTest, SwedishPlacesTheRingedAAfterZAndEnglishDoesNot) {
    // The same two names in two cultures: the reason the comparison is culture-aware at all.
    EXPECT_GT(NameCollator("sv_SE").Compare("Åsa", "Zoe"), 0);
    EXPECT_LT(NameCollator("en").Compare("Åsa", "Zoe"), 0);
    EXPECT_EQ(NameCollator("sv_SE").LocaleName(), "sv_SE");
}

TEST(NameCollatorTest, TheProcessCultureIsNeverThePosixByteOrder) {
    const NameCollator& current = NameCollator::CurrentCulture();
    EXPECT_NE(current.LocaleName(), "en_US_POSIX");
    EXPECT_LT(current.Compare("apple", "Banana"), 0);
    EXPECT_EQ(&current, &NameCollator::CurrentCulture());
}

}  // namespace
