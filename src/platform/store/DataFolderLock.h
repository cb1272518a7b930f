#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// One game per data folder. Every flush rewrites whole entries from memory, so two games on one
// settings file would silently undo each other's progress; the second is refused instead.
//
// The lock is an advisory lock (flock) on the file LOCK_FILE_NAME in the data folder, held while
// the object lives. The system drops it when the process ends, however it ends (quit, crash,
// SIGKILL), so a game that died never locks the player out; the file itself stays and means
// nothing on its own. It holds the process id of the game that has the folder, for the message.
//
// A folder where the lock file can be neither made nor opened (a read-only folder without one)
// is not locked: nothing can be saved there, so two games cannot overwrite each other.
class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE_NAME = "fuseline.lock";

    // Another game holds the folder. The message names the folder and that game's process id:
    //   "the data folder /home/p/.local/share/fuseline is in use by another game (process 4242);
    //    ..."
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Takes the folder (made when missing); throws Busy when another process has it.
    explicit DataFolderLock(const std::string& dataDirectory);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Whether the folder is locked by this object (false: a folder that cannot hold the lock file).
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace engine
