// The culture numbers are written in, from the names the desktop's environment uses.
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include "platform/text/ScopedLocale.h"

namespace engine {
namespace {

// Checks how a culture is derived from POSIX locale names. The first test hands names straight to
// the parser; the second goes through the process environment, which ScopedLocale clears at the
// start and restores at the end. Names that say "C" or "POSIX", are empty or are not shaped like a
// locale end with an empty id.
TEST(CultureTest, PosixLocaleNamesBecomeIcuIdsOrTheInvariantCulture) {
    struct Case {
        const char* posix;
        const char* id;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"de_DE@euro", "de_DE"}, {"fr_CA.ISO-8859-1@x", "fr_CA"},
        {"pt-BR", "pt_BR"},       {"ja", "ja"},            {"", ""},
        {"C", ""},                {"C.UTF-8", ""},         {"POSIX", ""},
        {"../../etc", ""},        {"en US", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::FromPosixLocale(c.posix).Id(), c.id) << c.posix;
    EXPECT_TRUE(Culture::Invariant().IsInvariant());
}

TEST(CultureTest, TheCurrentCultureFollowsLcAllThenLcNumericThenLang) {
    // Has to come before the Set calls, so that they start from unset variables and are undone on
    // exit.
    texttest::ScopedLocale none("");
    EXPECT_TRUE(Culture::Current().IsInvariant());
    texttest::ScopedLocale::Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Culture::Current().Id(), "fr_FR");
    texttest::ScopedLocale::Set("LC_NUMERIC", "de_CH.UTF-8");
    EXPECT_EQ(Culture::Current().Id(), "de_CH");
    texttest::ScopedLocale::Set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(Culture::Current().Id(), "de_CH");
    // "C" is a set value, so it hides LC_NUMERIC and LANG, unlike the empty string above.
    texttest::ScopedLocale::Set("LC_ALL", "C");
    EXPECT_TRUE(Culture::Current().IsInvariant());
}

}  // namespace
}  // namespace engine
