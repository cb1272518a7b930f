/*
 * Stateless helpers for text files, JSON arrays, object state and colour contrast.
 */
#include "support/TestFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/scene/SceneObject.h"

namespace testsupport {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Concat(nlohmann::json a, const nlohmann::json& b) {
    for (const nlohmann::json& e : b) a.push_back(e);
    return a;
}

bool ActiveAt(engine::SceneObject& root, const std::string& path) {
    engine::Transform* found = root.GetTransform().Find(path);
    // Throwing keeps a mistyped path from passing for an inactive object.
    if (!found) throw std::invalid_argument("no object at '" + path + "' below " + root.Path());
    return found->GetSceneObject().ActiveInHierarchy();
}

double RelativeLuminance(double r, double g, double b) {
    // Undoes the sRGB curve for one channel; the weights below add up to 1, so white gives 1 and
    // black 0.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The order of the two does not matter: white and black give 1.05 / 0.05 = 21.
double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace testsupport
