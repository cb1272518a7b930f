/*
 * Picks out the catalogue's levels whose scene file exists under the asset folder, and reads such
 * a file's text through the same path rule.
 */
#include "support/AuthoredLevels.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "level/Chunks.h"

namespace testsupport {

namespace {
std::string ScenePath(const std::string& scene) { return std::string(FUSELINE_ASSET_DIR) + "/Scenes/" + scene + ".json"; }
}  // namespace

void PrintTo(const AuthoredLevel& level, std::ostream* out) { *out << level.scene << " (level " << level.index << ")"; }

std::vector<AuthoredLevel> AuthoredLevels() {
    std::vector<AuthoredLevel> levels;
    Chunks::RestoreCatalogue();
    // The index stored is the catalogue position, not the row: with the second scene missing, the
    // rows carry 0, 2, 3.
    for (size_t i = 0; i < Chunks::SimpleLevels.size(); ++i)
        if (std::filesystem::exists(ScenePath(Chunks::SimpleLevels[i])))
            levels.push_back({Chunks::SimpleLevels[i], static_cast<int>(i)});
    return levels;
}

std::string SceneText(const AuthoredLevel& level) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(ScenePath(level.scene));
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
