// Numbers as text: numeric format strings written by ICU in a culture.
#include "platform/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Writes integers, floats and doubles through NumberFormat::Format and compares the complete text,
// so separators, sign, digit count and exponent are all pinned. Most cases are table rows that
// ExpectTexts walks, each with its own culture from the constants here; the last test expects
// exceptions instead. The results depend on the culture passed in, so no test here has to fix the
// environment's locale first.
const Culture EN = Culture::FromPosixLocale("en_US");
const Culture DE = Culture::FromPosixLocale("de_DE");
const Culture FR = Culture::FromPosixLocale("fr_FR");
const Culture HI = Culture::FromPosixLocale("hi_IN");
const Culture AR = Culture::FromPosixLocale("ar_EG");
const Culture INV = Culture::Invariant();

// A value, how it is written, and the text it gives.
template <class V>
struct Case {
    V value;
    const char* format;
    Culture culture;
    const char* text;
};

// Callers name V themselves, because it can't be deduced from a braced list. V also fixes the type
// that Format receives, and with it the number of digits written. A mismatch doesn't stop the
// loop, and the message gives value, format and culture so that the failing row can be found.
template <class V>
void ExpectTexts(const std::vector<Case<V>>& cases) {
    for (const Case<V>& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, c.culture), c.text)
            << c.value << " as \"" << c.format << "\" in \"" << c.culture.Id() << "\"";
}

TEST(NumberFormatTest, IntegersInPatternsAndStandardFormats) {
    // For G the precision decides the notation: 1234567 has seven digits, so G3 has to round it to
    // 1.23E+06 while G7 still holds it in full. The rows at 2^53 + 1 and at both ends of int64_t
    // would change if a value passed through a double on its way.
    ExpectTexts<int64_t>({
        {1500, "#,##0", EN, "1,500"},
        {1500, "#,##0", DE, "1.500"},
        {1500, "#,##0", FR, "1\u202f500"},  // French groups with a narrow no-break space
        {1500, "#,##0", INV, "1,500"},
        {1500, "#,##0", AR, "1,500"},        // digits 0-9 in every culture
        {0, "#,##0", EN, "0"},
        {999, "#,##0", EN, "999"},
        {-1234567, "#,##0", EN, "-1,234,567"},
        {1200, "$#,##0", EN, "$1,200"},
        {7, "000", EN, "007"},
        {9007199254740993, "#,##0", EN, "9,007,199,254,740,993"},  // 2^53 + 1: every digit kept
        {9007199254740993, "", EN, "9007199254740993"},
        {std::numeric_limits<int64_t>::min(), "", EN, "-9223372036854775808"},
        {std::numeric_limits<int64_t>::max(), "n0", EN, "9,223,372,036,854,775,807"},
        {1234567, "", DE, "1234567"},        // the general format never groups
        {1234567, "n0", EN, "1,234,567"},
        {1234567, "n0", DE, "1.234.567"},
        {1234567, "N0", HI, "12,34,567"},    // the culture's own group sizes
        {1234567, "N", EN, "1,234,567.00"},
        {1234567, "N1", DE, "1.234.567,0"},
        {42, "D5", EN, "00042"},
        {-42, "d", EN, "-42"},
        {1234, "F1", EN, "1234.0"},
        {1234567, "G3", EN, "1.23E+06"},
        {1234567, "G7", EN, "1234567"},
    });
}

TEST(NumberFormatTest, FloatsShowTheDigitsThatWereWritten) {
    // The rounding rows use 0.125, 0.5, 1.25 and 2.5 because binary floats hold them exactly, so
    // they are true halves. Rounding halves to even would give 0.12, 0, 1,2 and 2 where the table
    // expects 0.13, 1, 1,3 and 3.
    ExpectTexts<float>({
        {1.5f, "", EN, "1.5"},
        {2.0f, "", EN, "2"},
        {0.1f, "", EN, "0.1"},
        {1.5f, "", DE, "1,5"},
        {-2.5f, "", EN, "-2.5"},
        {3.14159265f, "", EN, "3.141593"},     // seven significant digits
        {1234567.0f, "", EN, "1234567"},
        {12345678.0f, "", EN, "1.234568E+07"}, // exponent notation from 10^7 on
        {9999999.5f, "", EN, "1E+07"},         // rounding up crosses into it
        {0.0001f, "", EN, "0.0001"},
        {0.00001f, "", EN, "1E-05"},
        {0.0f, "", EN, "0"},
        {0.125f, "F2", EN, "0.13"},            // halves away from zero
        {-0.5f, "#,##0", EN, "-1"},
        {0.5f, "#,##0", EN, "1"},
        {1.25f, "N1", DE, "1,3"},
        {1234.5f, "#,##0.00", DE, "1.234,50"},
        {0.25f, "0%", EN, "25%"},
        {2.5f, "G1", EN, "3"},
    });
}

TEST(NumberFormatTest, DoublesHaveFifteenSignificantDigitsAndSpecialValuesTheirSymbols) {
    EXPECT_EQ(NumberFormat::Format(0.1, "", EN), "0.1");
    EXPECT_EQ(NumberFormat::Format(123456789012345.0, "", EN), "123456789012345");
    // Sixteen digits are one too many: the value is rounded to fifteen, 1.23456789012346, and
    // moves to exponent notation.
    EXPECT_EQ(NumberFormat::Format(1234567890123456.0, "", EN), "1.23456789012346E+15");
    EXPECT_EQ(NumberFormat::Format(1e-7, "", DE), "1E-07");
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "", EN), "NaN");
    // The pattern has no say for an infinity; just the sign and the symbol are written.
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<float>::infinity(), "#,##0", EN), "-∞");
}

TEST(NumberFormatTest, FormatsThatCannotBeWrittenNameThemselves) {
    struct Case {
        const char* format;
        bool fractional;
        const char* message;
    } cases[] = {
        {"C", false, "numeric format \"C\": the standard format 'C' is not supported"},
        {"X4", false, "numeric format \"X4\""},
        {"D", true, "numeric format \"D\": \"D\" formats integers only"},
        {"N100", false, "numeric format \"N100\": precision above 99"},
        {"#,##0.0.0", false, "numeric format \"#,##0.0.0\": not a numeric pattern"},
    };
    for (const Case& c : cases) {
        try {
            // The argument's type is chosen at compile time, so the flag picks between two calls.
            // "D" needs the fractional one, since it is a valid format for an integer.
            if (c.fractional) NumberFormat::Format(1.5f, c.format, EN);
            else NumberFormat::Format(int64_t{15}, c.format, EN);
            // Reached when nothing was thrown; without it an accepted format would pass unnoticed.
            ADD_FAILURE() << c.format << " was accepted";
        } catch (const std::invalid_argument& e) {
            // A substring is enough, so a row may give just the start of the message, as "X4"
            // does.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
