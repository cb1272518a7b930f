#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

// Small helpers several test files share.
namespace testsupport {

// The whole file as text; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// `a` with the elements of the array `b` after its own (input scripts made of parts).
nlohmann::json Concat(nlohmann::json a, const nlohmann::json& b);

// Whether the object at `path` below `root` is active in the hierarchy; the path must exist.
bool ActiveAt(engine::SceneObject& root, const std::string& path);

// Relative luminance of an sRGB colour (channels 0..1) and the contrast ratio of two
// luminances, as the web's accessibility guidelines define them.
double RelativeLuminance(double r, double g, double b);
double ContrastRatio(double a, double b);

}  // namespace testsupport
