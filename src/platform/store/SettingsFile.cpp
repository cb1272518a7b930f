/*
 * Opens the settings file, and falls back step by step when that fails. Open first tries the
 * SQLite back-end; a damaged file goes through MoveAside, and a second try builds a new store and
 * refills it with the salvaged entries. Where the file must stay in place, or the second try fails
 * with a SettingsFileError, InMemory supplies a store that does not save. Problem lines gather
 * along the way and leave with the store in Opened.
 */
#include "platform/store/SettingsFile.h"

#include <filesystem>
#include <system_error>

#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsFileError.h"
#include "platform/store/SqliteSettingsBackend.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// SQLite's companions of a database in WAL mode, which belong with it.
const char* const COMPANIONS[] = {"-wal", "-shm"};

}  // namespace

SettingsFile::Opened SettingsFile::Open(const std::string& dataDirectory) {
    const std::string path = SettingsStore::FilePathIn(dataDirectory);
    std::vector<std::string> problems;
    std::map<std::string, SettingValue> salvaged;
    try {
        auto backend = std::make_unique<SqliteSettingsBackend>(path);
        // Taken before the next line moves the back-end into the store and leaves this pointer
        // null.
        problems = backend->SkippedRows();
        return {std::make_unique<SettingsStore>(std::move(backend)), true, problems};
    } catch (const SettingsFileError& error) {
        switch (error.GetKind()) {
            case SettingsFileError::Kind::Newer: return InMemory(path, error.Cause(), false);
            case SettingsFileError::Kind::Unavailable: return InMemory(path, error.Cause(), true);
            // Damage goes on past the switch, to be moved aside and replaced; the other kinds have
            // returned with the file left in place.
            case SettingsFileError::Kind::Damaged: break;
        }
        std::string aside;
        std::string problem;
        if (!MoveAside(path, aside, problem))
            return InMemory(path, error.Cause() + ", and it cannot be moved aside (" + problem + ")", false);
        problems.push_back(path + ": the settings file cannot be used (" + error.Cause() + "); it is kept as " + aside +
                           " and a new one is started" +
                           (error.salvaged.empty() ? "" : " with the " + std::to_string(error.salvaged.size()) +
                                                              " entries that could still be read"));
        salvaged = error.salvaged;
    }
    try {
        auto backend = std::make_unique<SqliteSettingsBackend>(path);
        auto store = std::make_unique<SettingsStore>(std::move(backend));
        // The setters change memory and the pending changes, so the salvaged entries reach the new
        // file at the owner's first successful Flush.
        for (const auto& [key, value] : salvaged) {
            if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            else store->SetString(key, std::get<std::string>(value));
        }
        return {std::move(store), true, problems};
    } catch (const SettingsFileError& error) {
        Opened opened = InMemory(path, error.Cause(), false);
        // The line about the moved file goes ahead of the one about memory, which keeps the log in
        // the order things happened.
        problems.insert(problems.end(), opened.problems.begin(), opened.problems.end());
        opened.problems = problems;
        return opened;
    }
}

SettingsFile::Opened SettingsFile::InMemory(const std::string& path, const std::string& cause, bool readStored) {
    Opened opened;
    opened.saves = false;
    auto contents = std::make_shared<MemorySettingsBackend::Contents>();
    std::string read;
    // On failure file_size returns the largest uintmax_t value, which passes the > 0 test, so the
    // error code is looked at last.
    std::error_code error;
    // An empty file (or none, or a device) holds no progress to read.
    if (readStored && fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error) {
        try {
            std::vector<std::string> skipped;
            *contents = SqliteSettingsBackend::ReadOnly(path, skipped);
            opened.problems = skipped;
            read = " (the progress stored there was read)";
        } catch (const SettingsFileError& readError) {
            // The closing line states `cause` anyway, so a read that failed for the same cause is
            // not reported twice.
            if (readError.Cause() != cause) read = " (the progress stored there cannot be read: " + readError.Cause() + ")";
        }
    }
    opened.problems.push_back(path + ": the game's progress cannot be saved: " + cause + read +
                              "; the game plays on with its progress kept in memory until it quits");
    opened.store = std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>(contents));
    return opened;
}

// The companions go first and the file last, so that a file never ends up beside another's
// write-ahead log (SQLite would replay it).
bool SettingsFile::MoveAside(const std::string& path, std::string& aside, std::string& problem) {
    aside = DamagedName(path, std::time(nullptr));
    std::vector<std::string> moved;
    std::error_code error;
    for (const char* companion : COMPANIONS) {
        if (!fs::exists(path + companion)) continue;
        fs::rename(path + companion, aside + companion, error);
        // The error left set here also skips the main file's rename and leads to the undo below.
        if (error) break;
        moved.push_back(companion);
    }
    if (!error) fs::rename(path, aside, error);
    if (!error) return true;
    problem = error.message();
    std::error_code ignored;
    // Puts the companions back beside the file they belong to. A failure here is dropped, and
    // `problem` still tells the first one.
    for (const std::string& companion : moved) fs::rename(aside + companion, path + companion, ignored);
    return false;
}

std::string SettingsFile::DamagedName(const std::string& path, std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    // If the base name or its -wal name is taken, tries base-2, then base-3. Checking -wal too
    // keeps the moved file from landing beside another's log.
    for (int n = 2; fs::exists(name) || fs::exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace engine
