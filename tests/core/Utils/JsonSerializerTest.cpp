#include "core/Utils/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ZDCore::Utils {
namespace {

std::string Encode(const JsonValue& value) {
    std::optional<std::string> text = JsonSerializer::JsonEncode(value);
    EXPECT_TRUE(text.has_value());
    return text.value_or("<failed>");
}

JsonValue Decode(const std::string& text) {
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
    for (std::string bad : {std::string("\xff"), std::string("a\xc3"), std::string("\xc0\xaf")})
        EXPECT_FALSE(JsonSerializer::JsonEncode(JsonValue::String(bad)).has_value());
}

struct NumberCase {
    const char* name;
    JsonValue value;
    std::string expected;
};

TEST(ToolkitJsonWriterTest, WritesNumbersInTheGeneralFormatWithFifteenDigits) {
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
        {"large long loses digits", JsonValue::Long(9007199254740993LL), "9.00719925474099E+15"},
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
    JsonValue::Object table{{"a", JsonValue::Int(1)}, {"b", JsonValue::Double(-HUGE_VAL)}};
    EXPECT_FALSE(JsonSerializer::JsonEncode(table).has_value());
}

TEST(ToolkitJsonWriterTest, SeparatesItemsWithCommaAndSpaceOnly) {
    JsonValue::Object table{{"a", JsonValue::Int(1)},
                            {"b", JsonValue::MakeArray({JsonValue::Bool(true), JsonValue::Null(), JsonValue::String("x")})},
                            {"c", JsonValue::MakeObject()},
                            {"d", JsonValue::MakeArray()}};
    EXPECT_EQ(JsonSerializer::JsonEncode(table), "{\"a\":1, \"b\":[true, null, \"x\"], \"c\":{}, \"d\":[]}");
}

struct TypingCase {
    const char* text;
    JsonValue expected;
};

TEST(ToolkitJsonReaderTest, TypesNumbersByTheirText) {
    const TypingCase cases[] = {
        {"3", JsonValue::Int(3)},
        {"-7", JsonValue::Int(-7)},
        {"+5", JsonValue::Int(5)},
        {"3.0", JsonValue::Float(3.0f)},
        {"0.1", JsonValue::Float(0.1f)},
        {"-.5", JsonValue::Float(-0.5f)},
        {"1.5e3", JsonValue::Float(1500.0f)},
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
    };
    for (const auto& c : cases) {
        JsonValue value = Decode(c.text);
        EXPECT_EQ(value.GetKind(), c.expected.GetKind()) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(ToolkitJsonReaderTest, ANumberRunThatDoesNotParseIsASyntaxError) {
    for (const char* text : {"1e5", "--1", "+-1", "1.2.3", ".", "-", "1-2", "3.4e", "1.0e99", "99999999999999999999",
                             "[1, 2e3]"}) {
        bool success = true;
        JsonValue value = JsonSerializer::JsonDecode(text, success);
        EXPECT_FALSE(success) << text;
        EXPECT_TRUE(value.IsNull()) << text;
    }
}

TEST(ToolkitJsonReaderTest, ReadsStringsObjectsArraysAndLiterals) {
    JsonValue value = Decode(" {\"s\" : \"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\",\r\n\t\"a\":[1, 2.5, true, false, null], "
                             "\"o\":{\"k\":{}}, \"s\":\"again\"} ");
    ASSERT_TRUE(value.IsObject());
    const auto& o = value.AsObject();
    EXPECT_EQ(o.at("s").AsString(), "again");  // a repeated name keeps the last value
    JsonValue first = Decode("\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"");
    EXPECT_EQ(first.AsString(), std::string("a\"b\\c/d\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80"));
    const auto& a = o.at("a").AsArray();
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
    EXPECT_EQ(Encode(lone), "\"x\\ud800y\"");
}

TEST(ToolkitJsonReaderTest, SyntaxErrorsClearSuccessAndSayWhere) {
    for (const char* text : {"", "   ", "{", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "\"open", "tru", "nul", "{a:1}",
                             "\"bad \\x escape\"", "\"\\u12G4\"", "{} extra", "'single'"}) {
        bool success = true;
        std::string error;
        JsonValue value = JsonSerializer::JsonDecode(text, success, &error);
        EXPECT_FALSE(success) << text;
        EXPECT_TRUE(value.IsNull()) << text;
        EXPECT_NE(error.find("at character"), std::string::npos) << text << ": " << error;
    }
}

TEST(ToolkitJsonReaderTest, SuccessIsNeverSetBackToTrue) {
    bool success = false;
    JsonSerializer::JsonDecode("{}", success);
    EXPECT_FALSE(success);
}

TEST(ToolkitJsonTest, WriterTextReadsBackToTheSameTable) {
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
