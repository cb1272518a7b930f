/*
 * Checks that records turn into JSON text and back without loss, and that unsuitable text or
 * values are refused with the path of the faulty field. Each record type lists its fields in a
 * static Describe, which serves both writing and reading. ToJson writes a record, FromJson builds
 * a new one from text, and FromJsonOverwrite fills an existing one, leaving it untouched if the
 * text is bad. Failures in the data arrive as a JsonError carrying a path and a problem. JsonCodec
 * does the same work for values outside a record.
 */
#include "platform/store/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// A record with a single list, so that any element type can be tested through the full path from
// record to text and back.
template <typename T>
struct ListSaveHolder {
    std::vector<T> savedList;
    static void Describe(RecordFields<ListSaveHolder>& f) { f.Field("savedList", &ListSaveHolder::savedList); }
};

// Two parallel lists written as separate arrays; nothing in the record itself ties a key to its
// value.
template <typename K, typename V>
struct TemplateDictionary {
    std::vector<K> key;
    std::vector<V> value;
    static void Describe(RecordFields<TemplateDictionary>& f) {
        f.Field("key", &TemplateDictionary::key);
        f.Field("value", &TemplateDictionary::value);
    }
};

// The defaults are deliberately recognisable: a field missing from the text shows up as "unnamed"
// or 1.5 rather than as a zero or empty value.
struct Inner {
    std::string name = "unnamed";
    double weight = 1.5;
    std::vector<int64_t> ids;
    bool operator==(const Inner&) const = default;
    static void Describe(RecordFields<Inner>& f) {
        f.Field("name", &Inner::name);
        f.Field("weight", &Inner::weight);
        f.Field("ids", &Inner::ids);
    }
};

// Declared out of alphabetical order: the text must follow Describe, not the names.
struct Outer {
    int count = 0;
    bool on = false;
    int64_t big = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s;
    Inner inner;
    std::vector<Inner> rows;
    std::vector<std::vector<int>> grid;
    // The standard library packs this vector into bits, so its elements cannot be bound to a bool
    // reference and need handling of their own.
    std::vector<bool> flags;
    // Compares each member with ==, so a number that came back even slightly changed makes the
    // records unequal.
    bool operator==(const Outer&) const = default;
    static void Describe(RecordFields<Outer>& f) {
        f.Field("count", &Outer::count);
        f.Field("on", &Outer::on);
        f.Field("big", &Outer::big);
        f.Field("f", &Outer::f);
        f.Field("d", &Outer::d);
        f.Field("s", &Outer::s);
        f.Field("inner", &Outer::inner);
        f.Field("rows", &Outer::rows);
        f.Field("grid", &Outer::grid);
        f.Field("flags", &Outer::flags);
    }
};

// Exposes the exact bit pattern, because == treats 0.0 and -0.0 as equal.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(JsonSerializerTest, WritesCompactTextWithFieldsInDescribedOrder) {
    EXPECT_EQ(JsonSerializer::ToJson(ListSaveHolder<int>{{1, 2, 3}}), R"({"savedList":[1,2,3]})");
    EXPECT_EQ(JsonSerializer::ToJson(ListSaveHolder<int>{}), R"({"savedList":[]})");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((JsonSerializer::ToJson(TemplateDictionary<std::string, int>{{"a", "b"}, {1, 2}})),
              R"({"key":["a","b"],"value":[1,2]})");
    Outer outer;
    outer.count = -4;
    outer.rows = {Inner{"r", 2.0, {7}}};
    // Whole floating-point values keep a ".0", so 2.0 is written as "2.0" and not as "2". Empty
    // lists and strings are written out rather than left out.
    EXPECT_EQ(JsonSerializer::ToJson(outer),
              R"({"count":-4,"on":false,"big":0,"f":0.0,"d":0.0,"s":"","inner":{"name":"unnamed","weight":1.5,"ids":[]},)"
              R"("rows":[{"name":"r","weight":2.0,"ids":[7]}],"grid":[],"flags":[]})");
}

TEST(JsonSerializerTest, FloatsUseTheirShortestTextAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The table covers the switch to exponent form, negative zero, the largest float, the smallest
    // normal one and the smallest of all. 16777216 is 2 to the power 24, beyond which floats can
    // no longer hold every whole number.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {3.0f, "3.0"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e10f, "1e+10"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {FLT_TRUE_MIN, "1e-45"},
        {-123.456f, "-123.456"},
        // Its shortest text rounds to a double that rounds to the next float up.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = JsonSerializer::ToJson(ListSaveHolder<float>{{c.value}});
        EXPECT_EQ(text, std::string(R"({"savedList":[)") + c.text + "]}");
        auto back = JsonSerializer::FromJson<ListSaveHolder<float>>(text);
        // Fatal on a wrong size, because the next line reads element 0.
        ASSERT_EQ(back.savedList.size(), 1u);
        EXPECT_EQ(Bits(back.savedList[0]), Bits(c.value));
    }
}

TEST(JsonSerializerTest, FloatsAcrossTheWholeRangeRoundTripBitForBit) {
    ListSaveHolder<float> holder;
    // The step is 65536 + 1, so both halves of the pattern change together: 0x00010001, 0x00020002
    // and on to exactly 0xFFFFFFFF. That gives 65536 patterns across all signs and exponents. The
    // counter has 64 bits because a 32-bit one would wrap past the limit and the loop would not
    // end.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 65537) {
        float value;
        uint32_t pattern = static_cast<uint32_t>(bits);
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities and NaN are left out, since the writer refuses them.
        if (std::isfinite(value)) holder.savedList.push_back(value);
    }
    auto back = JsonSerializer::FromJson<ListSaveHolder<float>>(JsonSerializer::ToJson(holder));
    ASSERT_EQ(back.savedList.size(), holder.savedList.size());
    for (size_t i = 0; i < holder.savedList.size(); ++i)
        ASSERT_EQ(Bits(back.savedList[i]), Bits(holder.savedList[i])) << holder.savedList[i];
}

TEST(JsonSerializerTest, DoublesAndLongsRoundTripExactly) {
    const std::vector<double> doubles = {0.1, -0.0, 1e300, 5e-324, 9007199254740993.0, 123456789012345670000.0, 1.0 / 3.0};
    auto doublesBack = JsonSerializer::FromJson<ListSaveHolder<double>>(JsonSerializer::ToJson(ListSaveHolder<double>{doubles}));
    ASSERT_EQ(doublesBack.savedList.size(), doubles.size());
    for (size_t i = 0; i < doubles.size(); ++i) {
        EXPECT_EQ(doublesBack.savedList[i], doubles[i]);
        // The comparison above cannot tell -0.0 from 0.0, so the sign is checked separately.
        EXPECT_EQ(std::signbit(doublesBack.savedList[i]), std::signbit(doubles[i]));
    }

    // 9007199254740993 is 2 to the power 53 plus 1, the first whole number a double cannot hold.
    // If integers passed through a double, it would come back as 9007199254740992.
    const std::vector<int64_t> longs = {9007199254740993LL, -9007199254740993LL, std::numeric_limits<int64_t>::max(),
                                        std::numeric_limits<int64_t>::min(), 0};
    std::string text = JsonSerializer::ToJson(ListSaveHolder<int64_t>{longs});
    EXPECT_EQ(text, R"({"savedList":[9007199254740993,-9007199254740993,9223372036854775807,-9223372036854775808,0]})");
    EXPECT_EQ(JsonSerializer::FromJson<ListSaveHolder<int64_t>>(text).savedList, longs);
}

TEST(JsonSerializerTest, StringsEscapeOnlyWhatJsonNeedsAndRoundTrip) {
    const std::vector<std::string> strings = {
        "say \"hi\"", "C:\\path\\file", "tab\tnew\nline\r", std::string("\x01\x1f", 2), "a/b",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA5", "", "{\"json\":[1]}",
    };
    std::string text = JsonSerializer::ToJson(ListSaveHolder<std::string>{strings});
    EXPECT_EQ(text, "{\"savedList\":[\"say \\\"hi\\\"\",\"C:\\\\path\\\\file\",\"tab\\tnew\\nline\\r\",\"\\u0001\\u001f\","
                    "\"a/b\",\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA5\",\"\",\"{\\\"json\\\":[1]}\"]}");
    EXPECT_EQ(JsonSerializer::FromJson<ListSaveHolder<std::string>>(text).savedList, strings);
    // Escapes written by other writers, a surrogate pair among them.
    EXPECT_EQ(JsonSerializer::FromJson<ListSaveHolder<std::string>>(R"({"savedList":["\u00e9\ud83d\udca5\/"]})").savedList[0],
              "\xC3\xA9\xF0\x9F\x92\xA5/");
}

TEST(JsonSerializerTest, NestedRecordsAndListsOfRecordsRoundTrip) {
    Outer outer;
    outer.count = 2147483647;
    outer.on = true;
    // This value needs more than the 53 bits of a double, so it would lose its last digit on a
    // detour through floating point.
    outer.big = -(1LL << 60) - 1;
    outer.f = 0.3f;
    outer.d = -2.5e-300;
    outer.s = "nested \"quote\"";
    outer.inner = Inner{"in", 0.125, {1, 1LL << 62}};
    outer.rows = {Inner{"first", 1.0, {}}, Inner{"second", -7.75, {3, 4, 5}}};
    // The empty list in the middle must keep its place and not be dropped.
    outer.grid = {{1, 2}, {}, {3}};
    outer.flags = {true, false, true};
    EXPECT_EQ(JsonSerializer::FromJson<Outer>(JsonSerializer::ToJson(outer)), outer);
}

TEST(JsonSerializerTest, MissingFieldsKeepTheirValuesAndUnknownOnesAreIgnored) {
    Outer target;
    target.s = "kept";
    target.inner.name = "kept inner";
    target.rows = {Inner{"old", 9.0, {}}};
    // Nested records are merged field by field, so inner.name survives while inner.ids is
    // replaced. Lists are replaced as a whole: the old row's weight of 9.0 must not leak into the
    // new row, which gets the default 1.5. The unknown field is skipped along with everything
    // nested in it.
    JsonSerializer::FromJsonOverwrite(
        R"({"count":5,"unknown":[1,{"x":2}],"inner":{"ids":[8]},"rows":[{"name":"new"}],"f":3})", target);
    EXPECT_EQ(target.count, 5);
    EXPECT_EQ(target.s, "kept");
    EXPECT_EQ(target.inner.name, "kept inner");
    EXPECT_EQ(target.inner.ids, std::vector<int64_t>{8});
    ASSERT_EQ(target.rows.size(), 1u);
    EXPECT_EQ(target.rows[0], (Inner{"new", 1.5, {}}));  // list elements start from their defaults
    EXPECT_EQ(target.f, 3.0f);                            // an integer is a fine float

    // An empty object is valid text and gives a record with its defaults.
    Outer fresh = JsonSerializer::FromJson<Outer>("{}");
    EXPECT_EQ(fresh, Outer{});
    EXPECT_EQ(fresh.inner.weight, 1.5);
}

// The path is empty when the problem concerns the text as a whole or its outermost value.
struct BadTextCase {
    const char* text;
    const char* path;
    const char* problem;  // a part of the problem's text
};

TEST(JsonSerializerTest, BadTextNamesTheFieldAndWhatWasExpected) {
    // Each row breaks one rule: syntax, the outer type, a field's type or its range. For example,
    // 3000000000 is above the 32-bit maximum of 2147483647. Paths join names with dots and count
    // list entries from zero. In the last row the found value is cut to 40 characters, the opening
    // quote among them, and followed by three dots.
    const BadTextCase cases[] = {
        {"", "", "not valid JSON"},
        {R"({"count":1)", "", "not valid JSON"},
        {R"({"count":01})", "", "not valid JSON"},
        {"[1,2]", "", "expected an object, found an array"},
        {"42", "", "expected an object, found 42"},
        {R"({"count":"3"})", "count", R"(expected a 32-bit integer, found "3")"},
        {R"({"count":1.5})", "count", "expected a 32-bit integer, found 1.5"},
        {R"({"count":3000000000})", "count", "expected a 32-bit integer, found 3000000000"},
        {R"({"count":true})", "count", "expected a 32-bit integer, found true"},
        {R"({"on":1})", "on", "expected true or false, found 1"},
        {R"({"big":18446744073709551615})", "big", "expected a 64-bit integer"},
        {R"({"f":1e39})", "f", "expected a number in the float range, found 1e+39"},
        {R"({"d":"1"})", "d", "expected a number"},
        {R"({"s":null})", "s", "expected a string, found null"},
        {R"({"inner":[]})", "inner", "expected an object, found an array"},
        {R"({"inner":{"ids":[1,"2"]}})", "inner.ids[1]", R"(expected a 64-bit integer, found "2")"},
        {R"({"rows":[{"name":"a"},{"name":7}]})", "rows[1].name", "expected a string, found 7"},
        {R"({"rows":{"name":"a"}})", "rows", "expected an array, found an object"},
        {R"({"grid":[[1],[2,null]]})", "grid[1][1]", "expected a 32-bit integer, found null"},
        {R"({"flags":[true,0]})", "flags[1]", "expected true or false, found 0"},
        {R"({"count":"0123456789012345678901234567890123456789overflow"})", "count", "found \"012345678901234567890123456789012345678..."},
    };
    for (const BadTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        Outer target;
        // Values other than the defaults, so that resetting the target would be noticed as well as
        // writing to it.
        target.count = 77;
        target.s = "before";
        try {
            JsonSerializer::FromJsonOverwrite(c.text, target);
            // Records the failure without leaving the test, so the checks of the target below
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.Problem();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
        }
        EXPECT_EQ(target.count, 77);  // a bad text changes nothing, even fields read before the bad one
        EXPECT_EQ(target.s, "before");
    }
}

TEST(JsonSerializerTest, ErrorMessageReadsAsOneLine) {
    try {
        JsonSerializer::FromJson<Outer>(R"({"rows":[{"name":"a"},{"name":7}]})");
        FAIL();
    } catch (const JsonError& error) {
        // Fixes the whole message, including how the path and the problem are joined, where the
        // table test above looks for parts of it.
        EXPECT_STREQ(error.what(), R"(JSON field "rows[1].name": expected a string, found 7)");
    }
}

TEST(JsonSerializerTest, ValuesJsonCannotHoldAreRefusedWithTheirPath) {
    Outer outer;
    // The byte 0xC3 opens a two-byte UTF-8 character, but a bracket follows instead of a
    // continuation byte. The first row is valid, so the path must name index 1.
    outer.rows = {Inner{}, Inner{"bad \xC3(", 0.0, {}}};
    try {
        JsonSerializer::ToJson(outer);
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Path(), "rows[1].name");
        EXPECT_NE(error.Problem().find("not UTF-8"), std::string::npos);
    }
    // JSON has no notation for NaN or infinity, so writing them must fail rather than produce text
    // that no reader accepts.
    const float nonFinite[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float value : nonFinite) {
        try {
            // A valid value comes first, so the index in the path shows that the writer counted up
            // to the faulty element.
            JsonSerializer::ToJson(ListSaveHolder<float>{{1.0f, value}});
            FAIL();
        } catch (const JsonError& error) {
            EXPECT_EQ(error.Path(), "savedList[1]");
        }
    }
    // Overlong forms and lone surrogates are not UTF-8 either.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
        EXPECT_THROW(JsonSerializer::ToJson(ListSaveHolder<std::string>{{bad}}), JsonError) << bad;
}

// Uses one name for two Field calls, which would put the same key into an object twice.
struct TwiceDescribed {
    int a = 0;
    static void Describe(RecordFields<TwiceDescribed>& f) {
        f.Field("a", &TwiceDescribed::a);
        f.Field("a", &TwiceDescribed::a);
    }
};

TEST(JsonSerializerTest, DescribingAFieldTwiceIsAProgrammingError) {
    // The value itself is fine and the mistake lies in Describe, so a logic_error is expected.
    EXPECT_THROW(JsonSerializer::ToJson(TwiceDescribed{}), std::logic_error);
}

TEST(JsonSerializerTest, CodecsServePlainValuesToo) {
    // A codec can be called directly on a plain list, with no record or Describe around it.
    nlohmann::ordered_json json = JsonCodec<std::vector<float>>::Write({0.5f, 2.0f});
    EXPECT_EQ(JsonSerializer::Dump(json), "[0.5,2.0]");
    std::vector<float> back;
    // The last argument is the path to report on failure, since there is no enclosing record to
    // supply a field name.
    JsonCodec<std::vector<float>>::Read(json, back, "speeds");
    EXPECT_EQ(back, (std::vector<float>{0.5f, 2.0f}));
    int out = 3;
    try {
        JsonCodec<int>::Read(nlohmann::ordered_json("x"), out, "Spawner.count");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Path(), "Spawner.count");
    }
    // A failed read leaves the output at its former value.
    EXPECT_EQ(out, 3);
}

}  // namespace
}  // namespace engine
