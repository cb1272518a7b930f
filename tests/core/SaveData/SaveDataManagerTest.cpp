/*
 * Exercises the store through its typed reads and writes. A write picks a bucket by its registered
 * key, puts the value in that bucket's in-memory table under key plus sub-key, and marks the
 * bucket as needing a save; a flush turns such buckets into documents in the settings, and a
 * restart reads them back. The tests therefore check both ends, the table through GetData and the
 * stored text through PayloadText. Settings made before Start stand for what an earlier run left
 * behind, either as bucket documents or as single entries under the bare key. The remaining tests
 * cover refused values and keys, bucket registration and the report.
 */
#include "core/SaveData/SaveDataManager.h"

#include <cstdint>
#include <limits>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/SaveData/StoreTestSupport.h"
#include "core/SaveData/StoreTypeError.h"

namespace coretest {
namespace {

using ZDCore::SaveData::BucketBase;
using ZDCore::SaveData::SaveDataManager;
using ZDCore::Utils::JsonValue;

class SaveDataManagerTest : public StoreTest {};

// The first four buckets belong to the toolkit and the last two to the project. The report lists
// its tables in the same order.
TEST_F(SaveDataManagerTest, CreatesTheSixBucketsInOrder) {
    Start();
    std::vector<std::string> keys;
    for (const auto& bucket : Store().GetBuckets()) keys.push_back(bucket->GetBucketKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"BUCKET_DEVICE", "BUCKET_USE_STATS", "Audio", "BUCKET_HAPTIC_MANAGER",
                                              "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"}));
}

TEST_F(SaveDataManagerTest, WithoutTheProjectOnlyTheToolkitBucketsExist) {
    // The false argument leaves out the project's buckets, so keys registered only there become
    // unknown.
    Start(false);
    EXPECT_EQ(Store().GetBuckets().size(), 4u);
    EXPECT_EQ(Store().GetBucketForKey("simple_bank_money"), nullptr);
    // A write to an unknown key throws, where a read would return its default.
    EXPECT_THROW(Store().SetInt("simple_bank_money", "", 5), std::invalid_argument);
    Store().SetBool("haptic_enabled", "", false);
    EXPECT_FALSE(Store().GetBool("haptic_enabled", "", true));
}

TEST_F(SaveDataManagerTest, RoutesEachRegisteredKeyToItsBucket) {
    const std::pair<const char*, const char*> cases[] = {
        {"vendor_id", "BUCKET_DEVICE"},
        {"stats_session_count", "BUCKET_USE_STATS"},
        {"original_install_version", "BUCKET_USE_STATS"},
        {"interstitials_watched", "BUCKET_USE_STATS"},
        {"MUSIC_ENABLED", "Audio"},
        {"SFX_ENABLED", "Audio"},
        {"haptic_enabled", "BUCKET_HAPTIC_MANAGER"},
        {"simple_bank_money", "BUCKET_GAMEPLAYSUBMODULE"},
        {"upgrade_manager_upgrade", "BUCKET_GAMEPLAYSUBMODULE"},
        {"visits_to_prize_box_screen_no_cosmetic", "BUCKET_GAMEPLAYSUBMODULE"},
        {"upgrade_afford_cost", "BUCKET_GAMEPLAYSUBMODULE"},
        {"sample_ley", "BUCKET_GAMEPLAY"},
    };
    Start();
    for (const auto& [key, storageKey] : cases) {
        BucketBase* bucket = Store().GetBucketForKey(key);
        // Fatal on purpose: the next line dereferences the pointer.
        ASSERT_NE(bucket, nullptr) << key;
        EXPECT_EQ(bucket->GetBucketKey(), storageKey) << key;
    }
    // Routing is exact: case and sub-key text matter.
    EXPECT_EQ(Store().GetBucketForKey("music_enabled"), nullptr);
    // The bucket is found by the registered key alone. A full key with its sub-key already
    // attached, here "2", matches nothing.
    EXPECT_EQ(Store().GetBucketForKey("sample_ley2"), nullptr);
}

TEST_F(SaveDataManagerTest, SubKeysAreAppendedWithoutSeparator) {
    Start();
    Store().SetInt("upgrade_manager_upgrade", "Speed", 3);
    Store().SetInt("upgrade_manager_upgrade", "", 1);
    // Both writes land in one table as separate entries, and the empty sub-key leaves the plain
    // key. As no separator is stored, key and sub-key cannot be told apart again from the full
    // key.
    const auto& table = Store().GetBucketForKey("upgrade_manager_upgrade")->GetData();
    EXPECT_EQ(table.at("upgrade_manager_upgradeSpeed"), JsonValue::Int(3));
    EXPECT_EQ(table.at("upgrade_manager_upgrade"), JsonValue::Int(1));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(Store().GetInt("upgrade_manager_upgrade", "Speed", 0), 3);
    EXPECT_EQ(Store().GetInt("upgrade_manager_upgrade", "", 0), 1);
    // A missing sub-key gives the default, although the plain key holds 1: there is no fallback
    // from one table entry to another.
    EXPECT_EQ(Store().GetInt("upgrade_manager_upgrade", "Power", -1), -1);
    EXPECT_EQ(SaveDataManager::FullKey("upgrade_manager_upgrade", "x"), "upgrade_manager_upgradex");
}

TEST_F(SaveDataManagerTest, ValuesAreReadFromMemoryAndLostOnARestartWithoutFlush) {
    Start();
    Store().SetInt("simple_bank_money", "", 250);
    Store().SetString("current_cosmetic", "", "hat");
    EXPECT_EQ(Store().GetInt("simple_bank_money", "", 0), 250);
    EXPECT_EQ(Store().GetString("current_cosmetic", "", ""), "hat");
    EXPECT_FALSE(Settings().HasKey("BUCKET_GAMEPLAYSUBMODULE"));  // writes touch memory only

    // Restarting without a flush drops the tables, so both reads below fall back to their
    // defaults.
    Restart();
    EXPECT_EQ(Store().GetInt("simple_bank_money", "", 0), 0);
    EXPECT_EQ(Store().GetString("current_cosmetic", "", "none"), "none");
}

TEST_F(SaveDataManagerTest, AFlushedValueSurvivesARestart) {
    Start();
    Store().SetInt("progress_manager_level", "", 12);
    Flush();
    Restart();
    EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 12);
}

TEST_F(SaveDataManagerTest, AFlushWritesEachDirtyBucketOnceAndCleanOnesNotAtAll) {
    Start();
    Store().SetInt("simple_bank_money", "", 1);
    Store().SetInt("progress_manager_level", "", 2);
    Store().SetBool("SFX_ENABLED", "", false);
    Flush();
    ASSERT_EQ(m_backend->batches.size(), 1u);
    // Three writes give two entries, because simple_bank_money and progress_manager_level share a
    // bucket. Both entries go out in a single batch.
    EXPECT_EQ(LastBatchKeys(), (std::vector<std::string>{"Audio", "BUCKET_GAMEPLAYSUBMODULE"}));
    // Saving clears the mark on each bucket; if it stayed set, the second flush would write again.
    for (const auto& bucket : Store().GetBuckets()) EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();

    // Nothing changed: SaveToDisk writes nothing, so the flush has nothing to commit.
    Flush();
    EXPECT_EQ(m_backend->batches.size(), 1u);

    Store().SetInt("sample_ley", "", 9);
    Flush();
    ASSERT_EQ(m_backend->batches.size(), 2u);
    // Only the bucket changed since the last flush is in the new batch.
    EXPECT_EQ(LastBatchKeys(), (std::vector<std::string>{"BUCKET_GAMEPLAY"}));
}

// Filling a table from its document must not count as a change, or the first flush after a start
// would rewrite documents that are already up to date.
TEST_F(SaveDataManagerTest, LoadingLeavesEveryBucketClean) {
    Start();
    Store().SetInt("sample_ley", "", 9);
    Flush();
    Restart();
    for (const auto& bucket : Store().GetBuckets()) EXPECT_FALSE(bucket->NeedsSaveToDisk());
}

// One typed write and the two forms it must take: the value in the table and its text in the saved
// payload.
struct RepresentationCase {
    const char* name;
    std::function<void(SaveDataManager&)> write;
    JsonValue inTable;
    std::string inJson;  // the entry as the bucket's JSON text holds it
};

TEST_F(SaveDataManagerTest, EachTypeHasItsTableAndJsonForm) {
    // Bools become the ints 1 and 0. Longs become decimal text, since a number such as -(2^53 + 1)
    // would lose its last digit in a reader that uses doubles. Lists and dictionaries become JSON
    // text held in a string, so their quotes are escaped once more in the bucket's own JSON.
    const RepresentationCase cases[] = {
        {"int", [](SaveDataManager& s) { s.SetInt("sample_ley", "", -42); }, JsonValue::Int(-42), "-42"},
        {"bool true", [](SaveDataManager& s) { s.SetBool("sample_ley", "", true); }, JsonValue::Int(1), "1"},
        {"bool false", [](SaveDataManager& s) { s.SetBool("sample_ley", "", false); }, JsonValue::Int(0), "0"},
        {"float", [](SaveDataManager& s) { s.SetFloat("sample_ley", "", 0.5f); }, JsonValue::Float(0.5f), "0.5"},
        {"long", [](SaveDataManager& s) { s.SetLong("sample_ley", "", -9007199254740993LL); },
         JsonValue::String("-9007199254740993"), "\"-9007199254740993\""},
        {"string", [](SaveDataManager& s) { s.SetString("sample_ley", "", "a\"b"); }, JsonValue::String("a\"b"),
         "\"a\\\"b\""},
        {"list", [](SaveDataManager& s) { s.SetList<int>("sample_ley", "", {1, 2, 3}); },
         JsonValue::String("{\"savedList\":[1,2,3]}"), "\"{\\\"savedList\\\":[1,2,3]}\""},
        {"dictionary",
         [](SaveDataManager& s) { s.SetDictionary<std::string, int>("sample_ley", "", {{"a", 1}, {"b", 2}}); },
         JsonValue::String("{\"key\":[\"a\",\"b\"],\"value\":[1,2]}"),
         "\"{\\\"key\\\":[\\\"a\\\",\\\"b\\\"],\\\"value\\\":[1,2]}\""},
    };
    for (const auto& c : cases) {
        // Nothing is cleared between rows. Each row writes the same full key, so the table keeps a
        // single entry and the whole payload can be compared.
        Start();
        c.write(Store());
        EXPECT_EQ(Store().GetBucketForKey("sample_ley")->GetData().at("sample_ley"), c.inTable) << c.name;
        Flush();
        EXPECT_EQ(PayloadText("BUCKET_GAMEPLAY"), "{\"sample_ley\":" + c.inJson + "}") << c.name;
    }
}

TEST_F(SaveDataManagerTest, TheBucketDocumentHasVersionCompressedAndData) {
    Start();
    Store().SetInt("sample_ley", "", 1);
    Flush();
    bool success = true;
    JsonValue document = ZDCore::Utils::JsonSerializer::JsonDecode(Settings().GetString("BUCKET_GAMEPLAY"), success);
    ASSERT_TRUE(success);
    const auto& members = document.AsObject();
    // Exactly three members: the table's keys stay inside "data" and do not appear at this level.
    EXPECT_EQ(members.size(), 3u);
    EXPECT_EQ(members.at("version"), JsonValue::String("0.0.1.0"));
    // This flag is a real JSON boolean, unlike bools saved through SetBool, which are stored as 0
    // or 1.
    EXPECT_EQ(members.at("compressed"), JsonValue::Bool(true));
    EXPECT_TRUE(members.at("data").IsString());
}

// A bool read takes 1 as true but does not treat every non-zero number that way: 2 gives false.
// Each default is the opposite of the expected result, so neither answer can be the default.
TEST_F(SaveDataManagerTest, AStoredTwoReadsAsFalse) {
    Start();
    Store().SetInt("haptic_enabled", "", 2);
    EXPECT_FALSE(Store().GetBool("haptic_enabled", "", true));
    Store().SetInt("haptic_enabled", "", 1);
    EXPECT_TRUE(Store().GetBool("haptic_enabled", "", false));
}

TEST_F(SaveDataManagerTest, AWholeFloatIsStoredAsAnIntAndStillReadsAsAFloat) {
    Start();
    Store().SetFloat("sample_ley", "", 3.0f);
    Flush();
    // 3.0 is written as "3", which loads as an int. The kind in the table thus changes over a
    // restart, and the float read has to convert it.
    EXPECT_EQ(PayloadText("BUCKET_GAMEPLAY"), "{\"sample_ley\":3}");
    Restart();
    EXPECT_EQ(Store().GetBucketForKey("sample_ley")->GetData().at("sample_ley"), JsonValue::Int(3));
    EXPECT_EQ(Store().GetFloat("sample_ley", "", 0.0f), 3.0f);
}

TEST_F(SaveDataManagerTest, FloatsSurviveARestartExactly) {
    // Includes the largest float, the smallest normal one and the smallest subnormal one. 16777217
    // is 2^24 + 1, which the literal already rounds to 16777216; the test compares that rounded
    // value on both sides.
    const float values[] = {0.1f, -1234.5678f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f};
    Start();
    // The index serves as sub-key, giving each value an entry of its own, "sample_ley0" to
    // "sample_ley5".
    for (size_t i = 0; i < std::size(values); ++i) Store().SetFloat("sample_ley", std::to_string(i), values[i]);
    Flush();
    Restart();
    // Compared with plain equality, so the saved text needs enough digits to restore the same
    // float.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Store().GetFloat("sample_ley", std::to_string(i), 0.0f), values[i]) << values[i];
}

TEST_F(SaveDataManagerTest, LongsSurviveARestartExactlyBeyondTwoToThe53) {
    // 2^53 + 1 is 9007199254740993, which a double rounds to 9007199254740992. The two limits
    // check that text conversion covers the full 64-bit range.
    const int64_t values[] = {0,
                              -1,
                              (int64_t{1} << 53) + 1,
                              -((int64_t{1} << 53) + 1),
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    Start();
    for (size_t i = 0; i < std::size(values); ++i) Store().SetLong("while_away_time_stamp", std::to_string(i), values[i]);
    Flush();
    Restart();
    // The default 7 is not among the values, so a lost entry cannot pass as a match.
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Store().GetLong("while_away_time_stamp", std::to_string(i), 7), values[i]) << values[i];
}

// The default answers only for a missing entry. Text that is present but is not a number gives 0
// instead, as "12abc" does; its leading digits are not used. Spaces around the number and a plus
// sign are accepted.
TEST_F(SaveDataManagerTest, LongReadsOfOtherValues) {
    Start();
    Store().SetString("sample_ley", "text", "12abc");
    Store().SetString("sample_ley", "spaced", " +15 ");
    Store().SetInt("sample_ley", "int", 5);
    EXPECT_EQ(Store().GetLong("sample_ley", "text", 7), 0);  // text that does not parse
    EXPECT_EQ(Store().GetLong("sample_ley", "spaced", 7), 15);
    EXPECT_EQ(Store().GetLong("sample_ley", "int", 7), 5);   // a whole number where the text should be
    EXPECT_EQ(Store().GetLong("sample_ley", "missing", 7), 7);
}

// The steps for one type: leave an old entry in the settings, read it through the store, write a
// value of the store's own, and read that back.
struct LegacyCase {
    const char* name;
    std::function<void(engine::SettingsStore&)> legacy;  // the entry under the bare key
    std::function<void(SaveDataManager&, const std::string& subKey)> expectLegacy;
    std::function<void(SaveDataManager&, const std::string& subKey)> writeOwn;
    std::function<void(SaveDataManager&, const std::string& subKey)> expectOwn;
};

// A read looks for the full key in the bucket's table, then for a settings entry under the bare
// key, and then takes the default. With sub-key "x" the table is asked for "sample_leyx" while the
// old entry is still looked up as "sample_ley", so one old entry answers for both sub-keys until a
// write puts the full key in the table.
TEST_F(SaveDataManagerTest, LegacyEntriesUnderTheBareKeyAnswerUntilTheBucketHoldsTheKey) {
    // The lambdas take auto parameters, so the type of m is dependent and calls with explicit
    // template arguments need the template keyword.
    const LegacyCase cases[] = {
        {"int", [](auto& s) { s.SetInt("sample_ley", 77); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetInt("sample_ley", sub, 0), 77); },
         [](auto& m, auto& sub) { m.SetInt("sample_ley", sub, 5); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetInt("sample_ley", sub, 0), 5); }},
        {"bool", [](auto& s) { s.SetInt("sample_ley", 1); },
         [](auto& m, auto& sub) { EXPECT_TRUE(m.GetBool("sample_ley", sub, false)); },
         [](auto& m, auto& sub) { m.SetBool("sample_ley", sub, false); },
         [](auto& m, auto& sub) { EXPECT_FALSE(m.GetBool("sample_ley", sub, true)); }},
        {"float", [](auto& s) { s.SetFloat("sample_ley", 2.25f); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetFloat("sample_ley", sub, 0), 2.25f); },
         [](auto& m, auto& sub) { m.SetFloat("sample_ley", sub, 0.5f); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetFloat("sample_ley", sub, 0), 0.5f); }},
        {"string", [](auto& s) { s.SetString("sample_ley", "old"); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetString("sample_ley", sub, ""), "old"); },
         [](auto& m, auto& sub) { m.SetString("sample_ley", sub, "new"); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.GetString("sample_ley", sub, ""), "new"); }},
        {"list", [](auto& s) { s.SetString("sample_ley", "{\"savedList\":[4,5]}"); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.template GetList<int>("sample_ley", sub), (std::vector<int>{4, 5})); },
         [](auto& m, auto& sub) { m.template SetList<int>("sample_ley", sub, {6}); },
         [](auto& m, auto& sub) { EXPECT_EQ(m.template GetList<int>("sample_ley", sub), (std::vector<int>{6})); }},
        {"dictionary", [](auto& s) { s.SetString("sample_ley", "{\"key\":[\"a\"],\"value\":[1]}"); },
         [](auto& m, auto& sub) {
             // The extra parentheses keep the comma between the template arguments from splitting
             // the macro's arguments.
             EXPECT_EQ((m.template GetDictionary<std::string, int>("sample_ley", sub)),
                       (std::map<std::string, int>{{"a", 1}}));
         },
         [](auto& m, auto& sub) { m.template SetDictionary<std::string, int>("sample_ley", sub, {{"b", 2}}); },
         [](auto& m, auto& sub) {
             EXPECT_EQ((m.template GetDictionary<std::string, int>("sample_ley", sub)),
                       (std::map<std::string, int>{{"b", 2}}));
         }},
    };
    for (const auto& c : cases) {
        // The list holds C strings, and each one is converted to a new std::string for the loop
        // body.
        for (const std::string subKey : {"", "x"}) {
            SCOPED_TRACE(std::string(c.name) + " sub-key \"" + subKey + "\"");
            // The legacy entry has to be the only one, and in place before Start, so that neither
            // an earlier type's entry nor a saved bucket can answer.
            Settings().DeleteAll();
            c.legacy(Settings());
            Start();
            // Must run before the write below, which puts the full key in the table and so hides
            // the old entry.
            c.expectLegacy(Store(), subKey);
            c.writeOwn(Store(), subKey);
            c.expectOwn(Store(), subKey);
        }
    }
}

// GetLong has no fallback to the bare key, unlike the types in the test above: it returns the
// default -1 and not 123.
TEST_F(SaveDataManagerTest, LongReadsIgnoreLegacyEntries) {
    Settings().SetString("while_away_time_stamp", "123");
    Settings().SetInt("while_away_time_stamp", 123);
    Start();
    EXPECT_EQ(Store().GetLong("while_away_time_stamp", "", -1), -1);
}

// The bucket is decided first. Without one the read returns its default at once and never reaches
// the settings, so the 5 stored there stays unseen. A list has no default argument and comes back
// empty.
TEST_F(SaveDataManagerTest, AnUnregisteredKeyReadsItsDefaultEvenWithALegacyEntry) {
    Settings().SetInt("not_a_key", 5);
    Settings().SetString("other", "legacy");
    Start();
    EXPECT_EQ(Store().GetInt("not_a_key", "", -1), -1);
    EXPECT_EQ(Store().GetString("other", "", "d"), "d");
    EXPECT_EQ(Store().GetFloat("not_a_key", "", 1.5f), 1.5f);
    EXPECT_EQ(Store().GetLong("not_a_key", "", 9), 9);
    EXPECT_TRUE(Store().GetList<int>("not_a_key", "").empty());
}

TEST_F(SaveDataManagerTest, WritingOrDeletingAnUnregisteredKeyFailsAndStoresNothing) {
    Start();
    // Deleting counts as a write here: it throws for an unknown key too, and does not pass quietly
    // as it does for a missing sub-key of a known one.
    const std::function<void()> writes[] = {
        [this] { Store().SetInt("not_a_key", "", 1); },
        [this] { Store().SetBool("not_a_key", "", true); },
        [this] { Store().SetFloat("not_a_key", "", 1.0f); },
        [this] { Store().SetLong("not_a_key", "", 1); },
        [this] { Store().SetString("not_a_key", "", "x"); },
        [this] { Store().SetList<int>("not_a_key", "", {1}); },
        [this] { Store().SetDictionary<int, int>("not_a_key", "", {{1, 1}}); },
        [this] { Store().DeleteKey("not_a_key", ""); },
    };
    for (const auto& write : writes) {
        // A try block and not EXPECT_THROW, because the message is checked as well: it must quote
        // the key.
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"not_a_key\""), std::string::npos) << e.what();
        }
    }
    // The error comes before any change, so no table gained an entry and no bucket was marked for
    // saving.
    for (const auto& bucket : Store().GetBuckets()) {
        EXPECT_TRUE(bucket->GetData().empty());
        EXPECT_FALSE(bucket->NeedsSaveToDisk());
    }
}

TEST_F(SaveDataManagerTest, ReadingAValueOfTheWrongKindIsATypeError) {
    Start();
    Store().SetString("sample_ley", "s", "text");
    Store().SetFloat("sample_ley", "f", 1.5f);
    Store().SetInt("sample_ley", "i", 4);
    // A read never guesses across kinds: text is no int here, 1.5 has no int value, and an int is
    // not turned into text. The one conversion in this test is from int to float, where 4 reads as
    // 4.0.
    EXPECT_THROW(Store().GetInt("sample_ley", "s", 0), std::runtime_error);
    EXPECT_THROW(Store().GetInt("sample_ley", "f", 0), std::runtime_error);
    EXPECT_THROW(Store().GetBool("sample_ley", "s", false), std::runtime_error);
    EXPECT_THROW(Store().GetString("sample_ley", "i", ""), std::runtime_error);
    EXPECT_THROW(Store().GetFloat("sample_ley", "s", 0), std::runtime_error);
    EXPECT_EQ(Store().GetFloat("sample_ley", "i", 0), 4.0f);  // numbers convert
    // The same read was already required to throw above, so this block only needs to check the
    // wording. The message gives the full key and the value found.
    try {
        Store().GetInt("sample_ley", "s", 0);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "store key \"sample_leys\" holds string \"text\", not an int");
    }
}

struct StoredKindCase {
    const char* name;
    JsonValue stored;         // the table's value, as another program or an older build left it
    std::optional<int> read;  // the int read, or nothing for a type error
};

// The int read accepts a value only if it stands for one exact 32-bit int, whatever kind holds it.
// "3", 3.0 and a long in range pass. 3.5 and 2147483648, one above the largest int, do not. Text
// is taken more strictly than by GetLong: " 3" is refused here although " +15 " is a valid long. A
// bool is refused as well, since the store's own bools are ints.
TEST_F(SaveDataManagerTest, AnIntReadTakesEveryUnambiguousForm) {
    const StoredKindCase cases[] = {
        {"int", JsonValue::Int(3), 3},
        {"decimal text", JsonValue::String("3"), 3},
        {"negative decimal text", JsonValue::String("-12"), -12},
        {"text of the smallest int", JsonValue::String("-2147483648"), std::numeric_limits<int>::min()},
        {"whole float", JsonValue::Float(3.0f), 3},
        {"whole double", JsonValue::Double(-7.0), -7},
        {"long within 32 bits", JsonValue::Long(-2147483648LL), std::numeric_limits<int>::min()},
        {"text with a point", JsonValue::String("3.5"), std::nullopt},
        {"text with spaces", JsonValue::String(" 3"), std::nullopt},
        {"text beyond 32 bits", JsonValue::String("2147483648"), std::nullopt},
        {"words", JsonValue::String("three"), std::nullopt},
        {"float with a fraction", JsonValue::Float(3.5f), std::nullopt},
        {"float beyond 32 bits", JsonValue::Float(3e9f), std::nullopt},
        {"long beyond 32 bits", JsonValue::Long(5000000000LL), std::nullopt},
        {"bool", JsonValue::Bool(true), std::nullopt},
        {"list", JsonValue::MakeArray({JsonValue::Int(3)}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // SetValue puts the value straight into the table. The typed setters could not produce
        // kinds such as Bool, Double or an array.
        Store().GetBucketForKey("progress_manager_level")->SetValue("progress_manager_level", c.stored);
        // Rows with a value end here; the rest of the loop body is for rows that must be refused.
        if (c.read) {
            EXPECT_EQ(Store().GetInt("progress_manager_level", "", -1), *c.read);
            continue;
        }
        try {
            Store().GetInt("progress_manager_level", "", -1);
            // Reached only if nothing was thrown. It records a failure without throwing, so the
            // handler below does not run.
            ADD_FAILURE() << "no type error";
        } catch (const ZDCore::SaveData::StoreTypeError& e) {
            EXPECT_EQ(e.FullKey(), "progress_manager_level");
            EXPECT_NE(std::string(e.what()).find("store key \"progress_manager_level\" holds"), std::string::npos);
        }
        // A refused read must not convert or remove the entry, so the data is still there for
        // other code to handle.
        EXPECT_EQ(Store().GetBucketForKey("progress_manager_level")->GetData().at("progress_manager_level"), c.stored)
            << "the stored value stays";
    }
}

// 1e300 is a valid double but far above the largest float, about 3.4e38. The read throws instead
// of returning infinity.
TEST_F(SaveDataManagerTest, AFloatReadRefusesANumberBeyondTheFloatRange) {
    Start();
    Store().GetBucketForKey("sample_ley")->SetValue("sample_ley", JsonValue::Double(1e300));
    EXPECT_THROW(Store().GetFloat("sample_ley", "", 0), ZDCore::SaveData::StoreTypeError);
}

TEST_F(SaveDataManagerTest, TextReadFromTheStoreCanBeWrittenBack) {
    // A lone surrogate escape is valid JSON the store keeps; whatever it reads it can write again.
    Settings().SetString("BUCKET_GAMEPLAY", CompressedDocument("{\"sample_ley\":\"x\\ud800y\"}"));
    Start();
    std::string text = Store().GetString("sample_ley", "", "");
    // The check on written text must accept what the reader itself produces for such an escape,
    // although it refuses other bytes that are not UTF-8.
    EXPECT_NO_THROW(Store().SetString("sample_ley", "copy", text));
    Flush();
    // Both entries come out with the same escape as the original, so nothing was replaced on the
    // way in or out.
    EXPECT_EQ(PayloadText("BUCKET_GAMEPLAY"), "{\"sample_ley\":\"x\\ud800y\", \"sample_leycopy\":\"x\\ud800y\"}");
}

// NaN and infinity have no JSON form, and the bytes FF and FE never occur in UTF-8. Refusing them
// in the setter puts the error at the faulty call; otherwise it would appear only at a later
// flush, when the whole bucket is written.
TEST_F(SaveDataManagerTest, ValuesJsonCannotHoldAreRefusedAtTheWrite) {
    Start();
    EXPECT_THROW(Store().SetFloat("sample_ley", "", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(Store().SetFloat("sample_ley", "", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(Store().SetString("sample_ley", "", "\xff\xfe"), std::invalid_argument);
    // The refused values left no trace in the table.
    EXPECT_TRUE(Store().GetBucketForKey("sample_ley")->GetData().empty());
}

TEST_F(SaveDataManagerTest, ListsAndDictionariesRoundTripAcrossARestart) {
    Start();
    Store().SetList<std::string>("unlocked_items", "", {"hat", "cape", "\xe2\x82\xac"});
    Store().SetList<float>("seen_cosmetics", "", {0.1f, 2.0f});
    // 2^60 checks that 64-bit values inside a dictionary keep their size through the JSON text and
    // the restart.
    Store().SetDictionary<std::string, int64_t>("upgrade_purchased", "", {{"speed", 1}, {"power", int64_t{1} << 60}});
    Flush();
    Restart();
    EXPECT_EQ(Store().GetList<std::string>("unlocked_items", ""),
              (std::vector<std::string>{"hat", "cape", "\xe2\x82\xac"}));
    EXPECT_EQ(Store().GetList<float>("seen_cosmetics", ""), (std::vector<float>{0.1f, 2.0f}));
    EXPECT_EQ((Store().GetDictionary<std::string, int64_t>("upgrade_purchased", "")),
              (std::map<std::string, int64_t>{{"speed", 1}, {"power", int64_t{1} << 60}}));
    // A key that was never written reads as an empty list, without an error.
    EXPECT_TRUE(Store().GetList<int>("skipped_items", "").empty());
}

// Collection reads do not throw on bad content. A list is all or nothing: the 1 before "two" is
// dropped as well. A dictionary keeps the pairs read up to the fault.
TEST_F(SaveDataManagerTest, CollectionsThatCannotBeDecodedReadAsEmptyOrPartial) {
    Start();
    Store().SetString("unlocked_items", "", "not json");
    Store().SetString("skipped_items", "", "{\"savedList\":[1,\"two\"]}");
    Store().SetInt("seen_cosmetics", "", 3);  // not even a string: the type error is swallowed too
    // The keys are a, b, a, c. Reading stops at the second a, so a keeps its first value 1, b is
    // 2, and c is never reached.
    Store().SetString("upgrade_purchased", "", "{\"key\":[\"a\",\"b\",\"a\",\"c\"],\"value\":[1,2,3,4]}");
    // Two keys but one value: a gets 1, and b has nothing to pair with.
    Store().SetString("upgrade_afford_cost", "", "{\"key\":[\"a\",\"b\"],\"value\":[1]}");
    EXPECT_TRUE(Store().GetList<int>("unlocked_items", "").empty());
    EXPECT_TRUE(Store().GetList<int>("skipped_items", "").empty());
    EXPECT_TRUE(Store().GetList<int>("seen_cosmetics", "").empty());
    EXPECT_TRUE((Store().GetDictionary<std::string, int>("seen_cosmetics", "")).empty());
    // The pairs added before the repeated key, and before the missing value.
    EXPECT_EQ((Store().GetDictionary<std::string, int>("upgrade_purchased", "")),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ((Store().GetDictionary<std::string, int>("upgrade_afford_cost", "")),
              (std::map<std::string, int>{{"a", 1}}));
}

TEST_F(SaveDataManagerTest, AnEmptyDirtyBucketSavesTheCompressedEmptyObject) {
    Start();
    Store().SetInt("sample_ley", "", 1);
    Store().DeleteKey("sample_ley", "");
    // Removing an existing entry is a change like any other. If an empty table were skipped when
    // saving, a document stored earlier would bring the deleted key back at the next start.
    EXPECT_TRUE(Store().GetBucketForKey("sample_ley")->NeedsSaveToDisk());
    Flush();
    EXPECT_EQ(PayloadText("BUCKET_GAMEPLAY"), "{}");
}

TEST_F(SaveDataManagerTest, DeletingAMissingKeyChangesNothing) {
    Start();
    // Nothing was removed, so the bucket stays clean and the next flush has no reason to write it.
    Store().DeleteKey("sample_ley", "absent");
    EXPECT_FALSE(Store().GetBucketForKey("sample_ley")->NeedsSaveToDisk());
}

TEST_F(SaveDataManagerTest, DeleteAllEmptiesEveryBucketAndItsStoredDocument) {
    Start();
    Store().SetInt("sample_ley", "", 1);
    Store().SetInt("vendor_id", "", 2);
    Flush();
    Store().DeleteAll();
    // The stored documents go at once, without waiting for a flush.
    EXPECT_FALSE(Settings().HasKey("BUCKET_GAMEPLAY"));
    for (const auto& bucket : Store().GetBuckets()) {
        EXPECT_TRUE(bucket->GetData().empty());
        // The buckets still need a save, including those that were empty before, so the next flush
        // writes a document for each of them.
        EXPECT_TRUE(bucket->NeedsSaveToDisk());
    }
    Flush();
    for (const auto& bucket : Store().GetBuckets()) EXPECT_EQ(PayloadText(bucket->GetBucketKey()), "{}");
    Restart();
    EXPECT_EQ(Store().GetInt("sample_ley", "", -1), -1);
}

// A document without "compressed", or with it set to false, is taken as the table itself, and its
// other members become the entries. "sample_leyx" is then found as "sample_ley" with sub-key "x".
TEST_F(SaveDataManagerTest, APlainDocumentLoadsAsTheTable) {
    Settings().SetString("BUCKET_GAMEPLAY", "{\"sample_ley\":4, \"sample_leyx\":\"s\"}");
    Settings().SetString("Audio", "{\"compressed\":false, \"MUSIC_ENABLED\":0}");
    Start();
    EXPECT_EQ(Store().GetInt("sample_ley", "", 0), 4);
    EXPECT_EQ(Store().GetString("sample_ley", "x", ""), "s");
    EXPECT_FALSE(Store().GetBool("MUSIC_ENABLED", "", true));
    // The plain form is a regular form of the document and causes no log line.
    EXPECT_EQ(Log().Lines().size(), 0u);
}

TEST_F(SaveDataManagerTest, RegisteringAKeyTwiceFailsAtInitialisation) {
    // Its storage key is new, but it registers "vendor_id", which the toolkit's device bucket
    // already holds. One key in two buckets would leave routing without a clear answer.
    struct DuplicateKeyBucket : BucketBase {
        std::string GetBucketKey() const override { return "BUCKET_DUPLICATE"; }
        const std::vector<std::string>& RegisteredKeys() const override {
            // Static because the method returns a reference, which must stay valid after the call.
            static const std::vector<std::string> KEYS = {"vendor_id"};
            return KEYS;
        }
    };
    struct Delegate : SaveDataManager::IDelegate {
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& out) override {
            // The bucket is handed over as a unique_ptr, so the vector the store passed in owns it
            // from here on.
            out.push_back(std::make_unique<DuplicateKeyBucket>());
        }
    } del;
    // A store separate from the fixture's, so that Initialise can be called directly with this
    // delegate and its error caught here.
    SaveDataManager store(Settings());
    try {
        store.Initialise(&del);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"vendor_id\""), std::string::npos) << e.what();
    }
}

// A taken storage key is handled more mildly than a taken registered key: Initialise does not
// throw, and the second bucket is left out together with its keys. Two buckets under one storage
// key would overwrite each other's document.
TEST_F(SaveDataManagerTest, ASecondBucketWithATakenStorageKeyIsNotAdded) {
    struct SecondAudioBucket : BucketBase {
        std::string GetBucketKey() const override { return "Audio"; }
        const std::vector<std::string>& RegisteredKeys() const override {
            static const std::vector<std::string> KEYS = {"extra_audio"};
            return KEYS;
        }
    };
    struct Delegate : SaveDataManager::IDelegate {
        void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& out) override {
            out.push_back(std::make_unique<SecondAudioBucket>());
        }
    } del;
    SaveDataManager store(Settings());
    store.Initialise(&del);
    // Only the four toolkit buckets remain.
    EXPECT_EQ(store.GetBuckets().size(), 4u);
    EXPECT_EQ(store.GetBucketForKey("extra_audio"), nullptr);
    EXPECT_THROW(store.SetInt("extra_audio", "", 1), std::invalid_argument);
    // The first Audio bucket keeps its place and its keys.
    EXPECT_NE(store.GetBucketForKey("MUSIC_ENABLED"), nullptr);
}

TEST_F(SaveDataManagerTest, ReportShowsTheTablesInMemoryAndThePlainSettings) {
    Settings().SetInt("DisplayLevel", 3);
    Settings().SetFloat("volume", 0.5f);
    Settings().SetString("permissions_note", "x");
    Start();
    Store().SetInt("sample_ley", "", 9);
    Store().SetLong("while_away_time_stamp", "", 5);
    Flush();
    Store().SetBool("SFX_ENABLED", "", true);  // not flushed: the report still shows it

    // The ordered JSON type keeps members in the order they were added, which is what lets the
    // bucket order be checked below.
    nlohmann::ordered_json report = World().Report().Collect();
    const auto& store = report.at("store");
    std::vector<std::string> order;
    for (const auto& [key, table] : store.items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"BUCKET_DEVICE", "BUCKET_USE_STATS", "Audio", "BUCKET_HAPTIC_MANAGER",
                                               "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"}));
    EXPECT_EQ(store.at("BUCKET_GAMEPLAY").dump(), "{\"sample_ley\":9}");
    // The table is shown in its stored form, so the long 5 appears as text.
    EXPECT_EQ(store.at("BUCKET_GAMEPLAYSUBMODULE").dump(), "{\"while_away_time_stamp\":\"5\"}");
    // The bool appears as the int 1, read from the table in memory.
    EXPECT_EQ(store.at("Audio").dump(), "{\"SFX_ENABLED\":1}");
    // The flush also put bucket documents in the settings, yet this section leaves them out. The
    // entries come sorted by key, not in the order they were set.
    EXPECT_EQ(report.at("settings").dump(), "{\"DisplayLevel\":3,\"permissions_note\":\"x\",\"volume\":0.5}");

    // The report belongs to the world and not to the store, so its section can still be asked
    // after the store is destroyed. It must then give an empty object and not touch the lost
    // tables.
    m_manager.reset();  // the sections outlive the store and then read as empty
    EXPECT_EQ(World().Report().Collect().at("store").dump(), "{}");
}

}  // namespace
}  // namespace coretest
