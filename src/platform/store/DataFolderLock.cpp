#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The process id the holder wrote, or "" when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    ssize_t read = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, read > 0 ? static_cast<size_t>(read) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

void WritePid(int fd) {
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    // The id only makes the message of a refused game clearer; a short write changes nothing else.
    ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& dataDirectory) {
    std::error_code ignored;  // a folder that cannot be made is the settings file's to report
    std::filesystem::create_directories(dataDirectory, ignored);
    const std::string path = (std::filesystem::path(dataDirectory) / LOCK_FILE_NAME).string();
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        writable = false;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error != EWOULDBLOCK) {
            // A file system without locks: play on unlocked, as before locks existed.
            close(fd);
            return;
        }
        std::string holder = HolderOf(fd);
        close(fd);
        throw Busy("the data folder " + dataDirectory + " is in use by another game" +
                   (holder.empty() ? "" : " (process " + holder + ")"));
    }
    if (writable) WritePid(fd);
    m_fd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) close(m_fd);  // closing the last descriptor drops the lock
}

}  // namespace engine
