#include "ui/NameCollator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// Sets the three locale variables for one case and puts them back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* all, const char* collate, const char* lang) {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        Set("LC_ALL", all);
        Set("LC_COLLATE", collate);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < 3; ++i) Set(NAMES[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }

private:
    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_COLLATE", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST(NameCollatorTest, TheEnvironmentNamesTheCultureInThePosixOrder) {
    struct Case {
        const char* all;
        const char* collate;
        const char* lang;
        const char* locale;
    } cases[] = {
        {"sv_SE.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "sv_SE"},
        {nullptr, "de_DE@euro", "sv_SE.UTF-8", "de_DE"},
        {nullptr, nullptr, "sv_SE.UTF-8", "sv_SE"},
        {"", "", "sv_SE", "sv_SE"},  // empty variables do not count
        {"C", nullptr, "sv_SE", "root"},
        {"POSIX", nullptr, nullptr, "root"},
        {nullptr, nullptr, nullptr, "root"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment environment(c.all, c.collate, c.lang);
        EXPECT_EQ(NameCollator().LocaleName(), c.locale) << c.locale;
    }
}

}  // namespace
