// Composite formats: text templates with numbered items.
#include "platform/text/CompositeFormat.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Args = std::vector<CompositeFormat::Argument>;

TEST(CompositeFormatTest, ItemsAreReplacedByTheirArguments) {
    const Culture en = Culture::FromPosixLocale("en_US");
    const Culture de = Culture::FromPosixLocale("de_DE");
    // Doubled braces stand for one: in "{{{0}}}" the outer pairs become "{" and "}" around the 5.
    // The number after a comma is a minimum width, right-aligned if positive and left-aligned if
    // negative, so 42 in width 5 gets three leading spaces and "ab" in -4 two trailing ones.
    // String arguments go in unchanged, whatever the culture.
    struct Case {
        const char* format;
        Args args;
        Culture culture;
        const char* text;
    } cases[] = {
        {"${0}", {std::string("1,500")}, en, "$1,500"},
        {"{0}s", {1.5f}, en, "1.5s"},
        {"{0}s", {2.0f}, en, "2s"},
        {"{0}s", {1.5f}, de, "1,5s"},
        {"Level {0}", {int64_t{1}}, en, "Level 1"},
        {"{0:n0}", {int64_t{1234567}}, en, "1,234,567"},
        {"{0:n0}", {int64_t{1234567}}, de, "1.234.567"},
        {"{0:#,##0} coins", {int64_t{5000000000}}, en, "5,000,000,000 coins"},
        {"{1} before {0}", {std::string("a"), std::string("b")}, en, "b before a"},
        {"{0}{0}", {int64_t{7}}, en, "77"},
        {"{{{0}}}", {int64_t{5}}, en, "{5}"},
        {"[{0,5}|{1,-4}]", {int64_t{42}, std::string("ab")}, en, "[   42|ab  ]"},
        {"{0 , 3}", {int64_t{1}}, en, "  1"},
        {"no items", {}, en, "no items"},
        {"", {}, en, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args, c.culture), c.text) << c.format;
}

TEST(CompositeFormatTest, BrokenFormatsNameTheFormatAndThePlace) {
    struct Case {
        const char* format;
        size_t argumentCount;
        // A part of the expected text. Places count from 0 and point at the opening brace of the
        // item: 1 in "${0" and 2 in "a {1}". For a stray '}' it is the brace itself.
        const char* message;
    } cases[] = {
        {"${0", 1, "composite format \"${0\" at 1: the item is not closed"},
        {"0}", 1, "composite format \"0}\" at 1: a '}' that closes nothing"},
        {"{x}", 1, "at 0: the index is not a number"},
        {"{}", 1, "at 0: the index is not a number"},
        {"a {1}", 1, "at 2: argument 1 is not given (1 given)"},
        {"{-1}", 1, "the index is negative"},
        {"{0,x}", 1, "the alignment is not a number"},
        {"{0:C}", 1, "numeric format \"C\""},
    };
    for (const Case& c : cases) {
        // Fills the list with argumentCount copies of 3. With one argument, index 1 is already
        // past the end.
        Args args(c.argumentCount, CompositeFormat::Argument(int64_t{3}));
        try {
            CompositeFormat::Format(c.format, args, Culture::Invariant());
            ADD_FAILURE() << c.format << " was accepted";
        } catch (const std::invalid_argument& e) {
            // Only std::invalid_argument is caught, so an exception of another type fails the
            // test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
