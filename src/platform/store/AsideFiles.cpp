/*
 * Keeps one copy of each unreadable settings entry beside the settings file. Keep first looks for
 * an earlier copy under the same cleaned key with identical text and returns its path. Otherwise
 * it picks a free time-stamped name and writes the text through a temporary file that is renamed
 * into place.
 */
#include "platform/store/AsideFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* MARK = ".unreadable-";
constexpr const char* EXTENSION = ".txt";

// Each byte outside the plain set becomes one '_', so "a/b" gives "a_b", while ".." gives "_..".
std::string SafeKey(const std::string& key) {
    std::string safe;
    for (char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.';
        safe += plain ? c : '_';
    }
    // A name of its own, never "." or ".." or one longer than a file system takes.
    if (safe.empty() || safe.find_first_not_of('.') == std::string::npos) safe = "_" + safe;
    return safe.substr(0, 120);
}

bool SameText(const fs::path& file, const std::string& text) {
    std::error_code error;
    // The size check spares reading files that cannot match; a failed size query also counts as
    // different.
    if (fs::file_size(file, error) != text.size() || error) return false;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}) == text;
}

// The whole text on disk, synced, before the name appears: a copy is whole or not there.
void WriteWhole(const fs::path& file, const std::string& text) {
    fs::path partial = file.string() + ".partial";
    int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(file.string() + ": cannot be written (" + std::strerror(errno) + ")");
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // Interrupted before writing anything, so the same offset is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, since close and unlink may overwrite errno.
            int error = errno;
            close(fd);
            unlink(partial.c_str());
            throw std::runtime_error(file.string() + ": cannot be written (" + std::strerror(error) + ")");
        }
        done += static_cast<size_t>(n);
    }
    bool synced = fsync(fd) == 0;
    int error = errno;
    close(fd);
    // The rename runs only after a successful sync; if the rename itself fails, its errno replaces
    // the saved one.
    if (!synced || rename(partial.c_str(), file.c_str()) != 0) {
        if (synced) error = errno;
        unlink(partial.c_str());
        throw std::runtime_error(file.string() + ": cannot be written (" + std::strerror(error) + ")");
    }
}

}  // namespace

std::string AsideFiles::NameFor(const std::string& settingsFile, const std::string& key, std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return settingsFile + "." + SafeKey(key) + MARK + stamp;
}

std::string AsideFiles::Keep(const std::string& settingsFile, const std::string& key, const std::string& text) {
    const fs::path folder = fs::path(settingsFile).parent_path().empty() ? fs::path(".") : fs::path(settingsFile).parent_path();
    const std::string prefix = fs::path(settingsFile).filename().string() + "." + SafeKey(key) + MARK;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // The prefix holds no time stamp, so copies from earlier runs match; the ending rules out
        // leftover ".partial" files.
        if (name.rfind(prefix, 0) == 0 && name.ends_with(EXTENSION) && SameText(entry.path(), text))
            return entry.path().string();
    }
    std::string base = NameFor(settingsFile, key, std::time(nullptr));
    std::string name = base + EXTENSION;
    // rename replaces an existing file, so a taken name must be passed over: base.txt, then
    // base-2.txt, then base-3.txt.
    for (int n = 2; fs::exists(name, error); ++n) name = base + "-" + std::to_string(n) + EXTENSION;
    WriteWhole(name, text);
    return name;
}

}  // namespace engine
