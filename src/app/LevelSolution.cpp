/*
 * Reads and checks the recorded solution kept beside a level's scene. Load gives an empty optional
 * when the file does not exist, but throws when the file is there and malformed, so a caller can
 * tell a level without a solution from one with a broken solution. The fields are checked one
 * after another and the first bad one ends the load, so a solution that is returned has passed all
 * the checks.
 */
#include "app/LevelSolution.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/LevelFile.h"
#include "app/StrokeRetimer.h"

std::string LevelSolution::FileFor(const std::string& assetRoot, const std::string& scene) {
    return assetRoot + "/Scenes/" + scene + ".solution.json";
}

std::optional<LevelSolution> LevelSolution::Load(const std::string& assetRoot, const std::string& scene) {
    std::string file = FileFor(assetRoot, scene);
    if (!std::filesystem::exists(file)) return std::nullopt;
    nlohmann::json doc = LevelFile::Read(file);
    if (!doc.is_object()) throw std::runtime_error(file + ": expected {\"scene\", \"events\", \"wastePath\"}");
    LevelSolution solution;
    // The name has to match, or a file copied from another level would be played on the wrong
    // scene. The type is tested before get, so that a number here gives this message and not a
    // JSON type error.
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
        // The file leaves out the height: [1.5, -2] becomes the point (1.5, 0, -2).
        solution.wastePath.push_back({p[0].get<float>(), 0.0f, p[1].get<float>()});
        ++index;
    }
    if (doc.contains("intendedStraightTrails")) {
        const auto& names = doc["intendedStraightTrails"];
        if (!names.is_array() || !std::all_of(names.begin(), names.end(), [](const auto& n) { return n.is_string(); }))
            throw std::runtime_error(file + ": field 'intendedStraightTrails': expected a list of object paths below the "
                                            "level's root (\"Dynamite\")");
        for (const auto& name : names) solution.intendedStraightTrails.push_back(name.get<std::string>());
    }
    if (doc.contains("pending")) {
        if (!doc["pending"].is_array()) throw std::runtime_error(file + ": field 'pending': expected a list of pace names");
        for (const auto& name : doc["pending"]) {
            // An entry that is not a string leaves this false and is refused like an unknown name;
            // dump() can print it whatever its type.
            bool known = false;
            if (name.is_string())
                for (const auto& pace : StrokeRetimer::SolutionPaces()) known = known || pace.name == name.get<std::string>();
            if (!known)
                throw std::runtime_error(file + ": field 'pending': expected pace names (careful, typical, quick), got " +
                                         name.dump());
            solution.pending.push_back(name.get<std::string>());
        }
    }
    return solution;
}

bool LevelSolution::Pending(const std::string& pace) const {
    return std::find(pending.begin(), pending.end(), pace) != pending.end();
}
