/*
 * Pins down the text JsonSerializer writes and the text it accepts, mostly through tables whose
 * rows name themselves when a check fails. Encode and Decode wrap the two directions for input
 * that must succeed; tests of refused input call the serializer directly and look for an empty
 * optional or a cleared success flag. The reader picks a number's kind from its spelling, so a
 * value can come back as another kind than it was written from. The last tests therefore run
 * writer and reader together, with SameNumber comparing values and leaving the kind aside.
 */
#include "core/Utils/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ZDCore::Utils {
namespace {

std::string Encode(const JsonValue& value) {
    std::optional<std::string> text = JsonSerializer::JsonEncode(value);
    EXPECT_TRUE(text.has_value());
    // The check above does not stop the test, so a refused value still needs some text to return;
    // this one matches no expected result.
    return text.value_or("<failed>");
}

JsonValue Decode(const std::string& text) {
    // Must start as true: the reader clears the flag on an error but does not set it, as
    // SuccessIsNeverSetBackToTrue shows.
    bool success = true;
    JsonValue value = JsonSerializer::JsonDecode(text, success);
    EXPECT_TRUE(success) << text;
    return value;
}

struct EscapeCase {
    const char* name;
    std::string text;      // UTF-8
    std::string expected;  // the writer's text, quotes included
};

TEST(ToolkitJsonWriterTest, EscapesEachUtf16CodeUnitOutsidePrintableAscii) {
    // Texts holding a NUL or other control bytes are built with an explicit length where needed,
    // since a plain literal would end at the first NUL. The surrogate row works out as U+1F600 -
    // 0x10000 = 0xF600, whose upper ten bits give d83d and lower ten bits de00.
    const EscapeCase cases[] = {
        {"plain", "abc XYZ 019 ~", "\"abc XYZ 019 ~\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"slash is not escaped", "a/b", "\"a/b\""},
        {"short escapes", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"other control characters", std::string("\x01\x0b\x1f", 3), "\"\\u0001\\u000b\\u001f\""},
        {"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"delete", "\x7f", "\"\\u007f\""},
        {"latin-1", "caf\xc3\xa9", "\"caf\\u00e9\""},
        {"bmp, lower-case hex", "\xe2\x82\xac", "\"\\u20ac\""},
        {"outside the bmp: one escape per surrogate", "\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
        {"empty", "", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(JsonValue::String(c.text)), c.expected) << c.name;
}

TEST(ToolkitJsonWriterTest, RefusesTextThatIsNotUtf8) {
    // Three ways to be malformed: a byte that UTF-8 does not use, a lead byte with nothing after
    // it, and an overlong spelling of the slash.
    for (std::string bad : {std::string("\xff"), std::string("a\xc3"), std::string("\xc0\xaf")})
        EXPECT_FALSE(JsonSerializer::JsonEncode(JsonValue::String(bad)).has_value());
}

struct NumberCase {
    const char* name;
    JsonValue value;
    std::string expected;
};

TEST(ToolkitJsonWriterTest, WritesNumbersInTheGeneralFormatWithFifteenDigits) {
    // Floats are widened to double before the fifteen digits are taken, so 0.1f shows its rounding
    // error while the double 0.1 does not. The exponent form starts where fifteen digits no longer
    // reach the units, at 1e15, and below 0.0001. Integers bypass this format: 9007199254740993 is
    // 2^53 + 1, which a double cannot hold.
    const NumberCase cases[] = {
        {"int", JsonValue::Int(42), "42"},
        {"negative int", JsonValue::Int(-7), "-7"},
        {"int max", JsonValue::Int(2147483647), "2147483647"},
        {"whole float has no point", JsonValue::Float(3.0f), "3"},
        {"float through double", JsonValue::Float(0.1f), "0.100000001490116"},
        {"double", JsonValue::Double(0.1), "0.1"},
        {"fifteen digits", JsonValue::Double(123456789012345.0), "123456789012345"},
        {"rounded to fifteen digits", JsonValue::Double(1.0 / 3.0), "0.333333333333333"},
        {"large uses exponent", JsonValue::Double(1e15), "1E+15"},
        {"long: every digit", JsonValue::Long(9007199254740993LL), "9007199254740993"},
        {"long from 1e15 up: no exponent", JsonValue::Long(1000000000000000LL), "1000000000000000"},
        {"smallest long", JsonValue::Long(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"smallest int", JsonValue::Int(std::numeric_limits<int32_t>::min()), "-2147483648"},
        {"large float uses exponent", JsonValue::Float(1e20f), "1.00000002004088E+20"},
        {"small fixed", JsonValue::Double(0.0001), "0.0001"},
        {"smaller uses exponent", JsonValue::Double(0.00001), "1E-05"},
        {"three-digit exponent", JsonValue::Double(1.5e-300), "1.5E-300"},
        {"negative zero", JsonValue::Double(-0.0), "0"},
        {"negative", JsonValue::Float(-2.5f), "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.value), c.expected) << c.name;
}

TEST(ToolkitJsonWriterTest, RefusesNumbersThatAreNotFinite) {
    EXPECT_FALSE(JsonSerializer::JsonEncode(JsonValue::Double(std::nan(""))).has_value());
    EXPECT_FALSE(JsonSerializer::JsonEncode(JsonValue::Float(std::numeric_limits<float>::infinity())).has_value());
    // The bad number sits behind a good member, to show that one value that cannot be written
    // refuses the whole table and leaves no partial text.
    JsonValue::Object table{{"a", JsonValue::Int(1)}, {"b", JsonValue::Double(-HUGE_VAL)}};
    EXPECT_FALSE(JsonSerializer::JsonEncode(table).has_value());
}

TEST(ToolkitJsonWriterTest, SeparatesItemsWithCommaAndSpaceOnly) {
    JsonValue::Object table{{"a", JsonValue::Int(1)},
                            {"b", JsonValue::MakeArray({JsonValue::Bool(true), JsonValue::Null(), JsonValue::String("x")})},
                            {"c", JsonValue::MakeObject()},
                            {"d", JsonValue::MakeArray()}};
    // The space follows the comma but not the colon, and empty containers have nothing between
    // their brackets.
    EXPECT_EQ(JsonSerializer::JsonEncode(table), "{\"a\":1, \"b\":[true, null, \"x\"], \"c\":{}, \"d\":[]}");
}

struct TypingCase {
    const char* text;
    JsonValue expected;
};

TEST(ToolkitJsonReaderTest, TypesNumbersByTheirText) {
    // A point or an exponent makes a float, or a double when the value is too large for a float.
    // Plain digits go by length, sign and leading zeros included: up to 11 characters give an int
    // if the magnitude is at most 2147483647, otherwise a long, and from 12 characters on a long.
    // So "0000000005" is an int but "000000000001" is a long.
    const TypingCase cases[] = {
        {"3", JsonValue::Int(3)},
        {"-7", JsonValue::Int(-7)},
        {"+5", JsonValue::Int(5)},
        {"3.0", JsonValue::Float(3.0f)},
        {"0.1", JsonValue::Float(0.1f)},
        {"-.5", JsonValue::Float(-0.5f)},
        {"1.5e3", JsonValue::Float(1500.0f)},
        {"1e5", JsonValue::Float(100000.0f)},                   // an exponent makes a float
        {"20e1", JsonValue::Float(200.0f)},
        {"1E+15", JsonValue::Float(1e15f)},
        {"1e-2", JsonValue::Float(0.01f)},
        {"1.0e99", JsonValue::Double(1e99)},                    // beyond the float range: a double
        {"1.0e-50", JsonValue::Float(0.0f)},                    // below float range: 0
        {"999999999", JsonValue::Int(999999999)},               // 9 characters
        {"2147483647", JsonValue::Int(2147483647)},             // 10 characters, fits
        {"-2147483647", JsonValue::Int(-2147483647)},           // 11 characters, fits
        {"2147483648", JsonValue::Long(2147483648LL)},          // 10 characters, too large
        {"-2147483648", JsonValue::Long(-2147483648LL)},        // magnitude above 2147483647
        {"0000000005", JsonValue::Int(5)},                      // 10 characters, small
        {"100000000000", JsonValue::Long(100000000000LL)},      // 12 characters
        {"000000000001", JsonValue::Long(1)},                   // 12 characters: long however small
        {"9007199254740993", JsonValue::Long(9007199254740993LL)},
        {"-9223372036854775808", JsonValue::Long(std::numeric_limits<int64_t>::min())},
        // Digits beyond 64 bits: the number they make, typed as with an exponent.
        {"9223372036854775808", JsonValue::Float(9223372036854775808.0f)},
        {"-99999999999999999999", JsonValue::Float(-1e20f)},
        {"+123456789012345678901234567890123456789012345", JsonValue::Double(1.23456789012345678901e44)},
    };
    for (const auto& c : cases) {
        JsonValue value = Decode(c.text);
        // The kind is compared on its own so that a wrong type is reported as such, and does not
        // hang on how JsonValue equality treats kinds.
        EXPECT_EQ(value.GetKind(), c.expected.GetKind()) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(ToolkitJsonReaderTest, ANumberRunThatDoesNotParseIsASyntaxError) {
    // 400 nines exceed the largest double, about 1.8e308, so even a plain run of digits can fail
    // as 1e999 does. The string is a local because the list below keeps only a pointer into it.
    const std::string beyondDouble(400, '9');
    for (const char* text : {"--1", "+-1", "1.2.3", ".", "-", "1-2", "3.4e", "1e", "e5", "1e999", "-1e999",
                             "[1, 2e3.]", beyondDouble.c_str()}) {
        // Set anew for each text; a flag left false by the previous one would let every later text
        // pass unchecked.
        bool success = true;
        JsonValue value = JsonSerializer::JsonDecode(text, success);
        EXPECT_FALSE(success) << text;
        EXPECT_TRUE(value.IsNull()) << text;
    }
}

TEST(ToolkitJsonReaderTest, ReadsStringsObjectsArraysAndLiterals) {
    // The name "s" appears twice on purpose, and blanks, a line break and a tab stand between the
    // tokens to show that they are skipped.
    JsonValue value = Decode(" {\"s\" : \"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\",\r\n\t\"a\":[1, 2.5, true, false, null], "
                             "\"o\":{\"k\":{}}, \"s\":\"again\"} ");
    ASSERT_TRUE(value.IsObject());
    const auto& o = value.AsObject();
    EXPECT_EQ(o.at("s").AsString(), "again");  // a repeated name keeps the last value
    // The escaped string is read again by itself, because the repeated name has replaced it in the
    // object above.
    JsonValue first = Decode("\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"");
    EXPECT_EQ(first.AsString(), std::string("a\"b\\c/d\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80"));
    const auto& a = o.at("a").AsArray();
    // Stops the test on a wrong size, since the lines below index up to a[4].
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], JsonValue::Int(1));
    EXPECT_EQ(a[1], JsonValue::Float(2.5f));
    EXPECT_EQ(a[2], JsonValue::Bool(true));
    EXPECT_EQ(a[3], JsonValue::Bool(false));
    EXPECT_TRUE(a[4].IsNull());
    EXPECT_TRUE(o.at("o").AsObject().at("k").AsObject().empty());
}

TEST(ToolkitJsonReaderTest, KeepsALoneSurrogateSoTheWriterGivesItBack) {
    JsonValue lone = Decode("\"x\\ud800y\"");
    // The writer refuses malformed UTF-8, yet it must accept what the reader made of this escape.
    // The same code unit spelled as the raw bytes ED A0 80 is treated differently: it is replaced,
    // as the mending test below shows.
    EXPECT_EQ(Encode(lone), "\"x\\ud800y\"");
}

TEST(ToolkitJsonReaderTest, SyntaxErrorsClearSuccessAndSayWhere) {
    // Besides broken tokens, the list holds empty and blank text, a trailing comma, and a complete
    // value with something after it, which is an error too.
    for (const char* text : {"", "   ", "{", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "\"open", "tru", "nul", "{a:1}",
                             "\"bad \\x escape\"", "\"\\u12G4\"", "{} extra", "'single'"}) {
        bool success = true;
        std::string error;
        JsonValue value = JsonSerializer::JsonDecode(text, success, &error);
        EXPECT_FALSE(success) << text;
        EXPECT_TRUE(value.IsNull()) << text;
        // Only the presence of a position is checked, not its number, so the rest of the message
        // can change freely.
        EXPECT_NE(error.find("at character"), std::string::npos) << text << ": " << error;
    }
}

TEST(ToolkitJsonReaderTest, SuccessIsNeverSetBackToTrue) {
    bool success = false;
    // Valid text with a flag that is already false: a caller can pass one flag through several
    // reads and test it once at the end.
    JsonSerializer::JsonDecode("{}", success);
    EXPECT_FALSE(success);
}

struct MendCase {
    const char* name;
    std::string text;
    std::string expected;                  // the text read, as UTF-8
    // Paths from the root: member names joined by dots, list positions counted from 0 in brackets,
    // as in "k[1].in". A damaged name is listed in its mended form.
    std::vector<std::string> notUtf8;      // where bytes were replaced
};

TEST(ToolkitJsonReaderTest, ReplacesBytesThatAreNotUtf8AndSaysWhere) {
    const std::string fffd = "\xef\xbf\xbd";
    // A sequence cut short costs one replacement for all its bytes, so E2 82 gives one. Bytes that
    // cannot begin or continue a valid sequence cost one each: C0 AF gives two and ED A0 80 three.
    // The literal in the last row is split because the letter d would otherwise be read as a
    // further hex digit of the escape.
    const MendCase cases[] = {
        {"valid text is untouched", "{\"k\":\"caf\xc3\xa9\"}", "caf\xc3\xa9", {}},
        {"a stray byte", "{\"k\":\"a\xffz\"}", "a" + fffd + "z", {"k"}},
        {"a truncated sequence is one replacement", "{\"k\":\"a\xe2\x82z\"}", "a" + fffd + "z", {"k"}},
        {"an overlong form", "{\"k\":\"\xc0\xaf\"}", fffd + fffd, {"k"}},
        {"a surrogate written as bytes", "{\"k\":\"\xed\xa0\x80\"}", fffd + fffd + fffd, {"k"}},
        {"next to an escape", "{\"k\":\"\xc3\\n\"}", fffd + "\n", {"k"}},
        {"deep in a list", "{\"k\":[\"ok\", {\"in\":\"\x80\"}]}", fffd, {"k[1].in"}},
        {"in a member name", "{\"b\xff" "d\":\"v\"}", "v", {"b" + fffd + "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool success = true;
        JsonSerializer::Mended mended;
        JsonValue value = JsonSerializer::JsonDecode(c.text, success, nullptr, &mended);
        // Ends the test before the walk below, which relies on the root being an object with at
        // least one member.
        ASSERT_TRUE(success);
        EXPECT_EQ(mended.notUtf8, c.notUtf8);
        EXPECT_TRUE(mended.beyondLong.empty());
        // Finds the one string of interest at whatever depth: the first member, then the last item
        // of any list, then the first member of an object found there. For the deep row that goes
        // from k to its second item to "in".
        const JsonValue* found = &value.AsObject().begin()->second;
        while (found->IsArray()) found = &found->AsArray().back();
        if (found->IsObject()) found = &found->AsObject().begin()->second;
        EXPECT_EQ(found->AsString(), c.expected);
        // Without the replacements the writer would refuse these strings.
        EXPECT_TRUE(JsonSerializer::JsonEncode(value).has_value()) << "what was read can be written";
    }
}

TEST(ToolkitJsonReaderTest, SaysWhereWholeNumbersBeyond64BitsWereRead) {
    bool success = true;
    JsonSerializer::Mended mended;
    // The first long number is 2^64 and the second lies below -2^63. Both are still read, and the
    // list is what tells the caller that digits may have been lost; 1 and 2 fit and are not
    // listed.
    JsonSerializer::JsonDecode(R"({"a": 1, "b": [2, 18446744073709551616], "c": {"d": -99999999999999999999}})",
                               success, nullptr, &mended);
    ASSERT_TRUE(success);
    EXPECT_EQ(mended.beyondLong, (std::vector<std::string>{"b[1]", "c.d"}));
    EXPECT_TRUE(mended.notUtf8.empty());
}

// Numbers as the reader gives them back: the same value, the kind aside (a whole float comes back
// as an int or a long, an int below -2147483647 as a long).
bool SameNumber(const JsonValue& written, const JsonValue& read) {
    if (!read.IsNumber()) return false;
    // Narrowed back to float first, since fifteen digits do not spell out every float's exact
    // double value. A float of 1e15 is really 999999986991104, is written without an exponent and
    // comes back as a long.
    if (written.IsFloat()) return static_cast<float>(read.NumberAsDouble()) == written.AsFloat();
    if (written.IsLong() || written.IsInt()) {
        int64_t want = written.IsInt() ? written.AsInt() : written.AsLong();
        // Compared as 64-bit integers: as doubles, 9007199254740993 and 9007199254740992 would
        // count as equal.
        return (read.IsInt() && read.AsInt() == want) || (read.IsLong() && read.AsLong() == want);
    }
    return read.NumberAsDouble() == written.NumberAsDouble();
}

TEST(ToolkitJsonTest, EveryNumberTheWriterWritesReadsBackAsTheSameValue) {
    // A double added here must survive both fifteen digits and the reader's typing. 0.5 is exact
    // as a float and 1e300 is too large for one, so it stays a double; a third would come back as
    // a different value.
    const JsonValue numbers[] = {
        JsonValue::Int(0), JsonValue::Int(-1), JsonValue::Int(std::numeric_limits<int32_t>::max()),
        JsonValue::Int(std::numeric_limits<int32_t>::min()), JsonValue::Long(9007199254740993LL),
        JsonValue::Long(std::numeric_limits<int64_t>::max()), JsonValue::Long(std::numeric_limits<int64_t>::min()),
        JsonValue::Long(1000000000000000LL), JsonValue::Float(0.1f), JsonValue::Float(3.0f),
        JsonValue::Float(16777216.0f), JsonValue::Float(1e10f), JsonValue::Float(1e15f), JsonValue::Float(-2.5e20f),
        JsonValue::Float(1e-5f), JsonValue::Float(std::numeric_limits<float>::max()),
        JsonValue::Float(std::numeric_limits<float>::min()), JsonValue::Float(std::numeric_limits<float>::denorm_min()),
        JsonValue::Float(-0.0f), JsonValue::Double(1e300), JsonValue::Double(0.5),
    };
    for (const JsonValue& number : numbers) {
        std::string text = Encode(number);
        bool success = true;
        JsonValue read = JsonSerializer::JsonDecode(text, success);
        EXPECT_TRUE(success) << text;
        EXPECT_TRUE(SameNumber(number, read)) << text << " read as " << JsonValue::KindName(read.GetKind());
        // The kind may have changed, but the text must not: 3.0f gives "3", which is read as an
        // int and gives "3" again.
        EXPECT_EQ(Encode(read), text) << "written again, the text stays";
    }
}

TEST(ToolkitJsonTest, WriterTextReadsBackToTheSameTable) {
    // These values keep their kind on the way back, which lets the whole table be compared at
    // once; a whole float such as 3.0f would return as an int. The quoted digits must stay a
    // string, and one name needs escapes just as a value does.
    JsonValue::Object table{{"int", JsonValue::Int(-12)},
                            {"float", JsonValue::Float(0.3f)},
                            {"long text", JsonValue::String("-9223372036854775808")},
                            {"text \xe2\x82\xac \"q\"", JsonValue::String("line\nnext\t\xf0\x9f\x98\x80")},
                            {"null", JsonValue::Null()}};
    JsonValue back = Decode(*JsonSerializer::JsonEncode(table));
    EXPECT_EQ(back, JsonValue::MakeObject(table));
}

}  // namespace
}  // namespace ZDCore::Utils
