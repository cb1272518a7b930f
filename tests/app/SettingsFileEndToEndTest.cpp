// The built game started on settings files in every state a player's machine can leave them in:
// it always starts, says once what is wrong, and keeps every byte that was stored.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/HeadlessGame.h"
#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteSettingsBackend.h"

namespace {

namespace fs = std::filesystem;

// A settings file as the game writes it, three wins in: level index 3, display level 4.
void WriteProgress(const fs::path& file) {
    // The store writes through the game's own backend. If the file already holds a settings table,
    // as in the case with a row of an unknown type, the rows go into that table.
    engine::SettingsStore store(std::make_unique<engine::SqliteSettingsBackend>(file.string()));
    std::string table = R"({"progress_manager_level":3, "progress_manager_stage":0})";
    // The table is gzipped and then Base64-encoded, because raw gzip bytes cannot stand inside a
    // JSON string. Base64 has no quotes or backslashes, so the pieces join without escaping.
    store.SetString("BUCKET_GAMEPLAYSUBMODULE",
                    R"({"compressed":true, "data":")" +
                        ZDCore::Utils::Base64::Encode(ZDCore::Utils::GzipCodec::Compress(table)) +
                        R"(", "version":"0.0.1.0"})");
    store.SetInt("DisplayLevel", 4);
    // Everything must be in the file here, since callers next alter it through a second
    // connection, cut it or take its permissions away.
    store.Flush();
}

// Runs one or more statements on the file, which sqlite3_open creates if it is missing; the cases
// that never call WriteProgress rely on that. A failed ASSERT returns from this helper only, so
// the caller carries on with the failure recorded.
void Sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
    // The message is copied first because sqlite3_free releases it. The check waits until the
    // handle is closed, so a failing statement leaks nothing.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game's temporary folder with its data folder "data" made, the way each case needs it.
struct Game {
    Game() : run("settings-file") { fs::create_directories(Data()); }
    // Whatever a case did to the permissions, the folder is removed afterwards.
    ~Game() {
        std::error_code ignored;
        // The folder comes first, since the file can only be reached through a folder that may be
        // searched. The error codes are ignored because many cases leave no settings file, and a
        // destructor must not throw.
        fs::permissions(Data(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::path Data() const { return run.Path("data"); }
    fs::path SettingsFile() const { return run.Path("data/settings.sqlite3"); }
    apptest::HeadlessGame run;
};

// The file the damaged one was moved to, or "".
fs::path DamagedCopy(const Game& game) {
    // A write-ahead log moved along with the database has the same prefix, so names with "-wal"
    // are passed over to find the database itself.
    for (const auto& entry : fs::directory_iterator(game.Data()))
        if (entry.path().filename().string().find("settings.sqlite3.damaged-") == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos)
            return entry.path();
    return {};
}

struct SettingsFileCase {
    const char* name;
    // Runs before the game starts and before the bytes to compare are read, so whatever it leaves
    // behind is what must be kept.
    std::function<void(Game&)> make;  // the state the data folder is in
    bool asOtherUser;                        // permissions must hold (the run is not root)
    const char* said;                        // the one error line's words
    // Untouched means the same bytes in the same place and no copy; MovedAside means a copy with
    // the same bytes; BadRowInPlace checks only that the row is still there, as the game saves
    // into that same file.
    enum class Kept { Untouched, MovedAside, BadRowInPlace } kept;
    bool progressRead;                       // level index 3, display level 4 in play
    bool saves;                              // a new file takes this session's progress
};

TEST(SettingsFileEndToEndTest, TheGameStartsOnEverySettingsFileAndKeepsWhatWasStored) {
    using Kept = SettingsFileCase::Kept;
    std::string garbage(8192, '\0');
    // A fixed pattern, the same on each run: it starts 13, 151, 38, which is not the text a SQLite
    // file begins with.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The value column has no declared type, so SQLite keeps integers as integers. Two cases use
    // this table and differ in the user_version they set.
    const char* plainTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);";
    const SettingsFileCase cases[] = {
        {"random bytes", [&](Game& g) { std::ofstream(g.SettingsFile(), std::ios::binary) << garbage; }, false,
         "cannot be used (the file is not a SQLite database); it is kept as", Kept::MovedAside, false, true},
        {"a truncated file",
         [](Game& g) {
             WriteProgress(g.SettingsFile());
             // Brings anything left in the write-ahead log into the main file, so that the cut
             // below really loses data.
             Sql(g.SettingsFile(), "PRAGMA wal_checkpoint(TRUNCATE);");
             // The SQLite header lies in the first 100 bytes and survives the cut, so the game
             // reports a damaged file and not one that is no database.
             fs::resize_file(g.SettingsFile(), 4096);
         },
         false, "cannot be used (the file is damaged); it is kept as", Kept::MovedAside, false, true},
        {"another program's database",
         [](Game& g) { Sql(g.SettingsFile(), "CREATE TABLE scores(name TEXT, points INTEGER);"); }, false,
         "cannot be used (the database has no settings table)", Kept::MovedAside, false, true},
        {"a row of an unknown type",
         [&](Game& g) {
             // Another program's table, without the check the game's own has on the type.
             Sql(g.SettingsFile(), std::string(plainTable) + "PRAGMA user_version = 1;");
             // Must come after the plain table is made: otherwise the store would create its own,
             // whose check on the type would refuse the row inserted next.
             WriteProgress(g.SettingsFile());
             Sql(g.SettingsFile(), "INSERT INTO settings VALUES('flag', 'bool', 1);");
         },
         false, "entry \"flag\" is skipped: its type \"bool\" is unknown", Kept::BadRowInPlace, true, true},
        {"an int beyond 32 bits",
         [&](Game& g) {
             WriteProgress(g.SettingsFile());
             // SQLite integers have 64 bits, so 5000000000 is stored whole; it only exceeds the
             // 2147483647 that a 32-bit int can hold.
             Sql(g.SettingsFile(), "INSERT INTO settings VALUES('flag', 'int', 5000000000);");
         },
         false, "entry \"flag\" is skipped: the int 5000000000 is outside 32 bits", Kept::BadRowInPlace, true, true},
        {"a newer build's file",
         [&](Game& g) { Sql(g.SettingsFile(), std::string(plainTable) + "PRAGMA user_version = 9;"); }, false,
         "progress cannot be saved: it was written by a newer version of the game", Kept::Untouched, false, false},
        {"a read-only folder",
         [](Game& g) {
             WriteProgress(g.SettingsFile());
             // Mode 0555 still lets the folder be listed and entered, so the stored progress can
             // be read, but nothing can be created in it.
             fs::permissions(g.Data(), fs::perms(0555));
         },
         true, "progress cannot be saved: the folder " , Kept::Untouched, true, false},
        {"a read-only file",
         [](Game& g) {
             WriteProgress(g.SettingsFile());
             Sql(g.SettingsFile(), "PRAGMA wal_checkpoint(TRUNCATE);");
             fs::permissions(g.SettingsFile(), fs::perms(0444));
         },
         true, "progress cannot be saved: the file is read-only (the progress stored there was read)", Kept::Untouched,
         true, false},
        {"an unreadable file",
         [](Game& g) {
             WriteProgress(g.SettingsFile());
             Sql(g.SettingsFile(), "PRAGMA wal_checkpoint(TRUNCATE);");
             fs::permissions(g.SettingsFile(), fs::perms(0));
         },
         true, "progress cannot be saved: the file cannot be read (permission denied)", Kept::Untouched, false, false},
        {"a full disk", [](Game& g) { fs::create_symlink("/dev/full", g.SettingsFile()); }, false,
         "progress cannot be saved: the disk is full", Kept::Untouched, false, false},
        {"a data folder that cannot be made",
         [](Game& g) { fs::permissions(g.Data(), fs::perms(0555)); }, true, "cannot be made", Kept::Untouched,
         false, false},
    };
    for (const SettingsFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        c.make(game);
        const bool folderMissing = std::string(c.name) == "a data folder that cannot be made";
        // Only a regular file is read: the full-disk case links to /dev/full, which yields zeros
        // without end. A missing file gives "".
        std::string before = fs::is_regular_file(fs::symlink_status(game.SettingsFile())) ? Bytes(game.SettingsFile()) : "";
        // Root passes over permission bits, so the cases built on them only mean something when
        // the game runs as another user.
        game.run.SetUnprivileged(c.asOtherUser);
        nlohmann::json report = game.run.Run("first", "--frames 60", nlohmann::json::array(), folderMissing ? "data/sub" : "data");

        ASSERT_EQ(game.run.Status(), 0) << game.run.Errors();
        ASSERT_TRUE(report.is_object()) << game.run.Errors();
        EXPECT_EQ(report["handlerErrors"], 0);
        std::vector<std::string> errors = apptest::HeadlessGame::LoggedErrors(report);
        // Exactly one error is allowed, so a repeated complaint fails as much as silence does. The
        // ASSERT also guards errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << report["log"].dump(2);
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_EQ(report["level"]["index"], c.progressRead ? 3 : 0);
        EXPECT_EQ(report["level"]["displayLevel"], c.progressRead ? 4 : 1);

        switch (c.kept) {
            case Kept::Untouched:
                if (!folderMissing && !fs::is_symlink(game.SettingsFile())) {
                    EXPECT_EQ(Bytes(game.SettingsFile()), before);
                }
                EXPECT_TRUE(DamagedCopy(game).empty());
                break;
            case Kept::MovedAside:
                ASSERT_FALSE(DamagedCopy(game).empty());
                EXPECT_EQ(Bytes(DamagedCopy(game)), before);
                EXPECT_NE(errors[0].find(DamagedCopy(game).string()), std::string::npos) << "it names the copy";
                break;
            case Kept::BadRowInPlace: {
                std::vector<std::string> skipped;
                // Reading the file again reports each row it cannot use; one skipped row shows
                // that the game's own saving did not drop it.
                auto entries = engine::SqliteSettingsBackend::ReadOnly(game.SettingsFile().string(), skipped);
                EXPECT_EQ(skipped.size(), 1u) << "the bad row is still there";
                break;
            }
        }
        if (c.saves) {
            // This session's quit reached a settings file: a second run sees the boot it counted.
            nlohmann::json second = game.run.Run("second", "--frames 10");
            // The first run counted boot 1 and the second adds its own. Had the first saved
            // nothing, the count here would be 1.
            EXPECT_EQ(second["store"]["BUCKET_USE_STATS"]["stats_boot_count"], 2) << game.run.Errors();
        }
    }
}

// A data folder on a file system mounted read-only (a card, a locked-down home): the game names
// the file system, plays from what is stored and writes nothing. Needs the right to mount (root);
// skipped without it.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const fs::path& at) : m_at(at) {
        fs::create_directories(at);
        // Mounted writable at first, so that the test can store progress before MakeReadOnly is
        // called.
        m_mounted = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~ReadOnlyMount() {
        // MNT_DETACH takes the mount out of the folder tree at once, even if something still has a
        // file open on it.
        if (m_mounted) umount2(m_at.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    // A remount changes only the flags of the existing mount, so the source and type may be null
    // and the files stay.
    bool MakeReadOnly() { return mount(nullptr, m_at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    fs::path m_at;
    bool m_mounted = false;
};

TEST(SettingsFileEndToEndTest, OnAReadOnlyFileSystemTheGameSaysSoAndPlaysFromWhatIsStored) {
    Game game;
    // Declared after the game so that it is destroyed first: the volume must be unmounted before
    // the folder beneath it is cleaned up. Mounting also has to precede WriteProgress, or the
    // mount would hide the file.
    ReadOnlyMount volume(game.Data());
    if (!volume.Mounted()) GTEST_SKIP() << "no right to mount a file system here";
    WriteProgress(game.SettingsFile());
    Sql(game.SettingsFile(), "PRAGMA wal_checkpoint(TRUNCATE);");
    std::string before = Bytes(game.SettingsFile());
    ASSERT_TRUE(volume.MakeReadOnly());

    // No switch to another user is needed here, since a read-only mount refuses root's writes too.
    nlohmann::json report = game.run.Run("first", "--frames 60");
    ASSERT_EQ(game.run.Status(), 0) << game.run.Errors();
    std::vector<std::string> errors = apptest::HeadlessGame::LoggedErrors(report);
    ASSERT_EQ(errors.size(), 1u) << report["log"].dump(2);
    EXPECT_NE(errors[0].find("progress cannot be saved: the file system of " + game.Data().string() +
                             " is read-only (the progress stored there was read)"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(report["level"]["index"], 3);
    EXPECT_EQ(report["level"]["displayLevel"], 4);
    EXPECT_EQ(Bytes(game.SettingsFile()), before);
}

}  // namespace
