#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct AuthoredLevel {
    std::string scene;
    int index;
};
void PrintTo(const AuthoredLevel& level, std::ostream* out);

// Every catalogue position whose scene is authored (its file exists), in play order, read from the
// files so that test tables can be made before any test world exists.
std::vector<AuthoredLevel> AuthoredLevels();
// The scene file's text.
std::string SceneText(const AuthoredLevel& level);

}  // namespace testsupport
