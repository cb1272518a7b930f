#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A folder of its own under the system's temporary folder, made at once and removed with
// everything in it when this goes. `tag` shows in its name, to tell whose it was.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Root() const { return m_root.string(); }
    const std::filesystem::path& Dir() const { return m_root; }
    // The full path of `relative` inside the folder.
    std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
    // Writes the file (making its folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const;
    std::string WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path m_root;
};

}  // namespace testsupport
