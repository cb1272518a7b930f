#pragma once

#include <ctime>
#include <string>

namespace engine {

// Copies of stored entries that could not be read, kept beside the settings file before the game
// writes over them, so that the player or support can find and restore them:
//   <settings file>.<key>.unreadable-20250101-120000.txt
// holding the entry's text exactly as it was stored. The same text under the same key is kept
// once, however often the game starts on it. Characters of the key that a file name should not
// hold become '_'.
class AsideFiles {
public:
    // Writes the copy (or finds the one already there) and returns its path. Throws
    // std::runtime_error naming the file when it cannot be written.
    static std::string Keep(const std::string& settingsFile, const std::string& key, const std::string& text);
    // The name a copy made at `now` takes before any "-2", "-3" for a taken name.
    static std::string NameFor(const std::string& settingsFile, const std::string& key, std::time_t now);
};

}  // namespace engine
