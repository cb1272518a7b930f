#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.h"

namespace engine {

// Opens the game's settings file in its data folder so that the game always starts, whatever
// state the file is in, and loses nothing that was stored:
//   a good file            the store on it; rows that cannot be read are skipped and named, and
//                          stay in the file;
//   a damaged file         (not a database, damaged, another shape) moved aside under a name
//                          that says so, settings.sqlite3.damaged-20250101-120000, never deleted;
//                          a new file takes its place, with the entries that could still be read;
//   a file it cannot use   (a read-only file or folder, an unreadable file, a full disk, a newer
//                          build's file) left as it is: the store keeps its entries in memory for
//                          this session, read from the file where that is possible.
// Each of these is described by one line in `problems`, for the log.
class SettingsFile {
public:
    struct Opened {
        std::unique_ptr<SettingsStore> store;
        bool saves = true;                  // false: this session's progress stays in memory
        std::vector<std::string> problems;  // lines for the log, in order
    };

    static Opened Open(const std::string& dataDirectory);

    // The free name a damaged file at `path` is kept under, e.g.
    // "<path>.damaged-20250101-120000" (UTC), with "-2", "-3", ... when that is taken.
    static std::string DamagedName(const std::string& path, std::time_t now);

private:
    static Opened InMemory(const std::string& path, const std::string& cause, bool readStored);
    static bool MoveAside(const std::string& path, std::string& aside, std::string& problem);
};

}  // namespace engine
