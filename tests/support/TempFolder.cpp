/*
 * Makes a uniquely named folder, writes files below it and deletes the whole tree on destruction.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder(const std::string& tag) {
    // mkdtemp overwrites the six X's in place, so the string must be writable and names the real
    // folder only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / ("fuseline-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
    m_root = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::string TempFolder::Write(const std::string& relative, const std::string& text) const {
    return WriteBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string TempFolder::WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path file = m_root / relative;
    // An ofstream does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

}  // namespace testsupport
