/*
 * Checks how the store reads and writes a bucket's document: a JSON object whose data member is
 * Base64 of a gzip stream of the JSON table. The tests put a document straight into the settings
 * under the bucket's storage key, start the store, and look at the values, the log and the copies
 * set aside. A flush and often a restart then show what the next save makes of the entry.
 * Documents are either refused, which leaves the bucket empty, or mended and read whole. The last
 * two tests exchange documents with Python, so the format is not judged by the store's own code
 * alone.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/SaveData/StoreTestSupport.h"
#include "core/SaveData/BucketBase.h"

namespace coretest {
namespace {

class BucketDocumentTest : public StoreTest {};

struct BadDocumentCase {
    const char* name;
    std::string document;
    const char* reason;  // part of the error line
};

TEST_F(BucketDocumentTest, AnUnreadableDocumentLeavesAnEmptyBucketAndTheEntryUntilTheNextSave) {
    // The cases run roughly in the order of loading: outer JSON, its members, Base64, gzip, inner
    // JSON, inflated size. "QUJD=" is refused because QUJD is already a full group of four, so the
    // extra sign makes the length five. The truncated stream keeps 12 bytes, just past gzip's
    // ten-byte fixed header. The last payload has 9 * 1048576 = 9437184 letters, above the limit
    // of 8388608.
    const BadDocumentCase cases[] = {
        {"not JSON", "{\"sample_ley\":", "it is not JSON"},
        {"trailing text", "{} {}", "it is not JSON"},
        {"not an object", "[1, 2]", "it is not a JSON object"},
        {"a bare string", "\"text\"", "it is not a JSON object"},
        {"compressed is not a boolean", "{\"compressed\":\"yes\", \"data\":\"\"}", "\"compressed\" member is not a boolean"},
        {"data is missing", "{\"compressed\":true}", "\"data\" member is not a string"},
        {"data is not a string", "{\"compressed\":true, \"data\":5}", "\"data\" member is not a string"},
        {"bad Base64", "{\"compressed\":true, \"data\":\"@@@@\"}", "payload is not Base64"},
        {"Base64 of the wrong length", "{\"compressed\":true, \"data\":\"QUJD=\"}", "payload is not Base64"},
        {"not gzip", "{\"compressed\":true, \"data\":\"" + ZDCore::Utils::Base64::Encode("plain bytes") + "\"}",
         "not a gzip stream"},
        {"truncated gzip", "{\"compressed\":true, \"data\":\"" +
                               ZDCore::Utils::Base64::Encode(
                                   ZDCore::Utils::GzipCodec::Compress("{\"sample_ley\":1}").substr(0, 12)) +
                               "\"}",
         "not a gzip stream"},
        {"empty payload", "{\"compressed\":true, \"data\":\"\"}", "not a gzip stream"},
        {"bad inner JSON", CompressedDocument("{\"sample_ley\":1"), "payload is not JSON"},
        {"inner JSON not an object", CompressedDocument("[1]"), "payload is not a JSON object"},
        // 9 MiB of text in an entry of a few kilobytes: refused before it is all inflated.
        {"payload beyond the size limit", CompressedDocument("{\"sample_ley\":\"" + std::string(9u << 20, 'a') + "\"}"),
         "its payload is larger than 8388608 bytes once inflated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below count exact numbers of log lines, so lines and entries from the
        // previous case have to go before the store starts again.
        Log().Clear();
        Settings().DeleteAll();
        Settings().SetString("BUCKET_GAMEPLAY", c.document);
        // A sound second bucket. It holds 0 and is read with the default true, so the false
        // expected below proves that it was loaded.
        Settings().SetString("Audio", CompressedDocument("{\"SFX_ENABLED\":0}"));
        Start();

        EXPECT_TRUE(Store().GetBucketForKey("sample_ley")->GetData().empty());
        EXPECT_EQ(Store().GetInt("sample_ley", "", -1), -1);
        EXPECT_FALSE(Store().GetBool("SFX_ENABLED", "", true));  // the other buckets load as usual
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "store bucket \"BUCKET_GAMEPLAY\""), 1);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, c.reason), 1);
        // Set aside before anything can write over it, and said where.
        ASSERT_FALSE(m_backend->Asides().empty());
        // The last copy is compared, so copies set aside by earlier cases do not matter.
        EXPECT_EQ(m_backend->Asides().back(), std::make_pair(std::string("BUCKET_GAMEPLAY"), c.document));
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "the text as stored is kept as memory"), 1);

        // Saving other buckets keeps the unreadable entry; saving this one replaces it.
        Store().SetBool("SFX_ENABLED", "", true);
        Flush();
        // A flush writes the buckets that changed. Audio did, this one did not, so its text is
        // still there byte for byte.
        EXPECT_EQ(Settings().GetString("BUCKET_GAMEPLAY"), c.document);
        Store().SetInt("sample_ley", "", 2);
        Flush();
        // The bucket started empty, so the new payload holds the one key set since the start and
        // nothing from the refused document.
        EXPECT_EQ(PayloadText("BUCKET_GAMEPLAY"), "{\"sample_ley\":2}");
    }
}

TEST_F(BucketDocumentTest, TextThatIsNotUtf8IsReplacedAndTheBucketStaysSaveable) {
    // An entry another program wrote, with bytes that are not UTF-8 in a value and in a key, in
    // both the compressed and the plain form of the document.
    const std::string table = "{\"progress_manager_level\":3, \"unlocked_items\":\"caf\xe9\", "
                              "\"upgrade_manager_upgrade\xff\":2}";
    // The second form is the table itself, without the wrapper members. In both, the byte e9
    // before a quote and the byte ff are no valid UTF-8, and each turns into the replacement
    // character U+FFFD, which is ef bf bd in UTF-8.
    for (const std::string& document : {CompressedDocument(table), table}) {
        Log().Clear();
        Settings().DeleteAll();
        Settings().SetString("BUCKET_GAMEPLAYSUBMODULE", document);
        Start();
        EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 3);
        EXPECT_EQ(Store().GetString("unlocked_items", "", ""), "caf\xef\xbf\xbd");
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "store bucket \"BUCKET_GAMEPLAYSUBMODULE\": the stored document is "
                                                    "read whole only by mending it (the text of \"unlocked_items\" is not UTF-8"),
                  1);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "the text of \"upgrade_manager_upgrade\xef\xbf\xbd\" is not UTF-8"), 1);
        ASSERT_EQ(m_backend->Asides().size(), 1u) << "the bytes as stored are kept before a save replaces them";
        EXPECT_EQ(m_backend->Asides()[0].second, document);

        // The next win is stored: the bucket is written again, and reads back.
        Store().SetInt("progress_manager_level", "", 4);
        Flush();
        Restart();
        EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 4);
        // The mended key is the registered key followed by the replacement character, so its value
        // 2 is reached by passing those three bytes as the suffix.
        EXPECT_EQ(Store().GetInt("upgrade_manager_upgrade", "\xef\xbf\xbd", 0), 2);
    }
}

struct MendedDocumentCase {
    const char* name;
    std::string document;
    const char* mended;  // part of the error line: what was mended
};

// A document with Base64 `data` of the given payload bytes.
std::string WithPayload(const std::string& bytes, bool unpadded = false, bool urlSafe = false) {
    std::string base64 = ZDCore::Utils::Base64::Encode(bytes);
    // Cuts after the last character that is not a padding sign: for "QUI=" that is index 2, so
    // erasing from 3 leaves "QUI". Text without padding stays as it is.
    if (unpadded) base64.erase(base64.find_last_not_of('=') + 1);
    if (urlSafe)
        for (char& c : base64) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return "{\"compressed\":true, \"data\":\"" + base64 + "\", \"version\":\"0.0.1.0\"}";
}

TEST_F(BucketDocumentTest, DamageALenientDecoderReadsWholeIsReadAndTheStoredTextKept) {
    using ZDCore::Utils::GzipCodec;
    // Level 7 with its bank, upgrades and unlocks, as a player's store holds it.
    const std::string table = R"({"progress_manager_level":7, "simple_bank_money":"123456", )"
                              R"("upgrade_manager_upgradeSpeed":4, "unlocked_itemsS":"{\"savedList\":[\"D\",\"A\"]}"})";
    // Neither half is JSON by itself, so the case built from them passes only if the inflated
    // members are joined before parsing.
    const std::string half = table.substr(0, table.size() / 2), rest = table.substr(table.size() / 2);
    // Payload bytes whose Base64 needs padding: the table plus spaces to a length that is no
    // multiple of three once compressed.
    std::string padded = table;
    while (GzipCodec::Compress(padded).size() % 3 == 0) padded += ' ';
    // Spaces after the closing brace do not change the table but do change the compressed bytes.
    // They are added until the Base64 contains + or /, since otherwise both alphabets would give
    // the same text.
    std::string urlSafe = table;
    while (ZDCore::Utils::Base64::Encode(GzipCodec::Compress(urlSafe)).find_first_of("+/") == std::string::npos) urlSafe += ' ';
    // With several gzip members the joined text decides: an empty member adds nothing and two
    // halves make one table, but two complete tables do not parse together, so the first is kept.
    // The last case drops the table's closing brace to append a member; its number, about 1.0e20,
    // is above the unsigned 64-bit limit of about 1.8e19.
    const MendedDocumentCase cases[] = {
        {"Base64 without its padding", WithPayload(GzipCodec::Compress(padded), true), "its Base64 lacks its padding"},
        {"URL-safe Base64", WithPayload(GzipCodec::Compress(urlSafe), false, true), "in the URL-safe alphabet"},
        {"an empty gzip member after the table", WithPayload(GzipCodec::Compress(table) + GzipCodec::Compress("")),
         "its payload is 2 gzip members, read as one"},
        {"the table in two gzip members", WithPayload(GzipCodec::Compress(half) + GzipCodec::Compress(rest)),
         "its payload is 2 gzip members, read as one"},
        {"another table in a second member", WithPayload(GzipCodec::Compress(table) + GzipCodec::Compress("{\"x\":1}")),
         "the first holds the table, the others are left out"},
        {"bytes after the gzip stream", WithPayload(GzipCodec::Compress(table) + std::string(5, '\0')),
         "5 bytes after its gzip stream are left out"},
        {"a whole number beyond 64 bits", WithPayload(GzipCodec::Compress(
                                              table.substr(0, table.size() - 1) + R"(, "prize_box_keys":99999999999999999999})")),
         "the whole number at \"prize_box_keys\" is beyond 64 bits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        Settings().DeleteAll();
        Settings().SetString("BUCKET_GAMEPLAYSUBMODULE", c.document);
        Start();

        EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 7);
        // The bank is a JSON string in the table, the form in which the store writes a long, and
        // GetLong turns it back into a number.
        EXPECT_EQ(Store().GetLong("simple_bank_money", "", 0), 123456);
        EXPECT_EQ(Store().GetInt("upgrade_manager_upgrade", "Speed", 0), 4);
        EXPECT_EQ(Store().GetList<std::string>("unlocked_items", "S"), (std::vector<std::string>{"D", "A"}));
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "store bucket \"BUCKET_GAMEPLAYSUBMODULE\": the stored document is "
                                                    "read whole only by mending it"),
                  1);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, c.mended), 1);
        ASSERT_FALSE(m_backend->Asides().empty());
        EXPECT_EQ(m_backend->Asides().back(), std::make_pair(std::string("BUCKET_GAMEPLAYSUBMODULE"), c.document));

        // The next save writes the table whole, in the strict form.
        Store().SetInt("progress_manager_level", "", 8);
        // The log is not cleared between the two starts, so the count of one at the end also shows
        // that the rewritten document loaded without mending.
        Flush();
        Restart();
        EXPECT_EQ(Store().GetInt("progress_manager_level", "", 0), 8);
        EXPECT_EQ(Store().GetLong("simple_bank_money", "", 0), 123456);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "read whole only by mending it"), 1) << "only the first start mended";
    }
}

// The storage key holds an int where a document's text belongs. The start has to get through this
// and leave the bucket empty.
TEST_F(BucketDocumentTest, AnEntryOfAnotherTypeUnderTheStorageKeyLoadsNothing) {
    Settings().SetInt("BUCKET_GAMEPLAY", 5);
    Start();
    EXPECT_TRUE(Store().GetBucketForKey("sample_ley")->GetData().empty());
}

// ---------------------------------------------------------------------------------------------
// The stored format against an independent implementation: Python's json, gzip and base64.

class PythonCompatibilityTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The command fails if python3 or one of the three modules is absent; the tests are then
        // skipped instead of failing.
        if (std::system("python3 -c 'import gzip, base64, json' > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 is not installed";
    }

    // Runs a Python program with `input` on its standard input; returns its standard output.
    std::string RunPython(const std::string& program, const std::string& input) {
        std::string script = m_dir.Write("program.py", program), in = m_dir.Write("in.txt", input),
                    out = m_dir.Path("out.txt");
        std::string command = "python3 " + script + " < " + in + " > " + out;
        // A Python program that raises, for example at its assert, exits with a non-zero status
        // and is reported here. The function still goes on and returns whatever was printed.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream result(out, std::ios::binary);
        std::stringstream text;
        text << result.rdbuf();
        return text.str();
    }

    testsupport::TempFolder m_dir{"store-compat"};
};

TEST_F(PythonCompatibilityTest, PythonReadsTheDocumentTheStoreWrote) {
    Start();
    Store().SetInt("sample_ley", "", -5);
    Store().SetFloat("sample_ley", "f", 0.25f);
    // 2^62 + 1 = 4611686018427387905 has no exact double, so a trip through floating point would
    // change it. The document keeps its digits as a string.
    Store().SetLong("sample_ley", "l", (int64_t{1} << 62) + 1);
    Store().SetString("sample_ley", "s", "caf\xc3\xa9 \"q\" \xf0\x9f\x98\x80\n");
    Store().SetList<int>("sample_ley", "list", {1, 2});
    Flush();

    // Python decodes the document with its own modules and prints the table back in a canonical
    // form (sorted keys, ASCII escapes).
    const std::string program = R"(import sys, json, gzip, base64
doc = json.loads(sys.stdin.read())
assert doc["version"] == "0.0.1.0" and doc["compressed"] is True
table = json.loads(gzip.decompress(base64.b64decode(doc["data"], validate=True)).decode("utf-8"))
print(json.dumps(table, sort_keys=True, ensure_ascii=True))
)";
    std::string out = RunPython(program, Settings().GetString("BUCKET_GAMEPLAY"));
    // The suffixes give five separate keys, sorted here by their full names. The emoji's four
    // UTF-8 bytes come out as the surrogate pair d83d de00, because Python escapes characters
    // beyond 16 bits that way.
    EXPECT_EQ(out,
              "{\"sample_ley\": -5, \"sample_leyf\": 0.25, \"sample_leyl\": \"4611686018427387905\", "
              "\"sample_leylist\": \"{\\\"savedList\\\":[1,2]}\", "
              "\"sample_leys\": \"caf\\u00e9 \\\"q\\\" \\ud83d\\ude00\\n\"}\n");
}

TEST_F(PythonCompatibilityTest, TheStoreReadsADocumentPythonWrote) {
    const std::string program = R"(import json, gzip, base64
table = {"simple_bank_money": 1200, "while_away_time_stamp": "9007199254740993",
         "current_cosmetic": "\u00e9t\u00e9 \U0001F600", "progress_manager_level": 4.5,
         "unlocked_items": "{\"savedList\":[\"a\",\"b\"]}"}
payload = base64.b64encode(gzip.compress(json.dumps(table).encode("utf-8"))).decode("ascii")
print(json.dumps({"version": "0.0.1.0", "compressed": True, "data": payload}), end="")
)";
    std::string document = RunPython(program, "");
    Settings().SetString("BUCKET_GAMEPLAYSUBMODULE", document);
    Start();
    // No line at all: the document was taken in its strict form, with nothing mended.
    EXPECT_EQ(Log().Lines().size(), 0u);
    EXPECT_EQ(Store().GetInt("simple_bank_money", "", 0), 1200);
    // This is 2^53 + 1, the first whole number a double cannot hold, so it checks that the digits
    // are not read through one.
    EXPECT_EQ(Store().GetLong("while_away_time_stamp", "", 0), 9007199254740993LL);
    EXPECT_EQ(Store().GetString("current_cosmetic", "", ""), "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(Store().GetFloat("progress_manager_level", "", 0), 4.5f);
    EXPECT_EQ(Store().GetList<std::string>("unlocked_items", ""), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace coretest
