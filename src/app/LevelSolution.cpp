#include "app/LevelSolution.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/scene/TemplateLibrary.h"

std::string LevelSolution::FileFor(const std::string& assetRoot, const std::string& scene) {
    return assetRoot + "/Scenes/" + scene + ".solution.json";
}

std::optional<LevelSolution> LevelSolution::Load(const std::string& assetRoot, const std::string& scene) {
    std::string file = FileFor(assetRoot, scene);
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = engine::TemplateLibrary::ParseJson(text.str(), file);
    if (!doc.is_object()) throw std::runtime_error(file + ": expected {\"scene\", \"events\", \"wastePath\"}");
    LevelSolution solution;
    if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>() != scene)
        throw std::runtime_error(file + ": field 'scene': expected \"" + scene + "\"");
    solution.scene = scene;
    if (!doc.contains("events")) throw std::runtime_error(file + ": field 'events': missing");
    solution.events = InputScript::FromJson(doc["events"], file);
    if (solution.events.Events().empty()) throw std::runtime_error(file + ": field 'events': the solution does nothing");
    if (!doc.contains("wastePath") || !doc["wastePath"].is_array() || doc["wastePath"].size() < 2)
        throw std::runtime_error(file + ": field 'wastePath': expected at least two floor points [x, z]");
    int index = 0;
    for (const auto& p : doc["wastePath"]) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error(file + ": field 'wastePath' point " + std::to_string(index) + ": expected [x, z]");
        solution.wastePath.push_back({p[0].get<float>(), 0.0f, p[1].get<float>()});
        ++index;
    }
    return solution;
}
