/*
 * Turns a scene's optional bypass file into a checked list of named input scripts. Load takes the
 * path from FileFor and the parsed document from LevelFile, then goes through the entries in order
 * and hands each one's events to InputScript::FromJson. The first fault throws, so a caller gets
 * the complete list or nothing.
 */
#include "app/LevelBypasses.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/LevelFile.h"

std::string LevelBypasses::FileFor(const std::string& assetRoot, const std::string& scene) {
    return assetRoot + "/Scenes/" + scene + ".bypasses.json";
}

std::vector<LevelBypass> LevelBypasses::Load(const std::string& assetRoot, const std::string& scene) {
    std::string file = FileFor(assetRoot, scene);
    // No file is the normal case of a level without known bypasses; a file that does exist must
    // list at least one.
    if (!std::filesystem::exists(file)) return {};
    nlohmann::json doc = LevelFile::Read(file);
    if (!doc.is_object()) throw std::runtime_error(file + ": expected {\"scene\", \"bypasses\"}");
    // A file copied from another level with its old scene name is refused here instead of being
    // played against the wrong level.
    if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>() != scene)
        throw std::runtime_error(file + ": field 'scene': expected \"" + scene + "\"");
    if (!doc.contains("bypasses") || !doc["bypasses"].is_array() || doc["bypasses"].empty())
        throw std::runtime_error(file + ": field 'bypasses': expected a list of at least one bypass");
    std::vector<LevelBypass> bypasses;
    for (size_t i = 0; i < doc["bypasses"].size(); ++i) {
        const nlohmann::json& b = doc["bypasses"][i];
        std::string where = file + ": bypass " + std::to_string(i);
        if (!b.is_object()) throw std::runtime_error(where + ": expected {\"name\", \"events\"}");
        if (!b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty())
            throw std::runtime_error(where + ": field 'name': expected the bypass's name");
        LevelBypass bypass;
        bypass.name = b["name"].get<std::string>();
        where += " (\"" + bypass.name + "\")";
        // Compares with the bypasses accepted so far; `bypass` itself is not among them yet, so
        // the error names the later of two equal names.
        auto sameName = [&](const LevelBypass& other) { return other.name == bypass.name; };
        if (std::any_of(bypasses.begin(), bypasses.end(), sameName))
            throw std::runtime_error(where + ": field 'name': another bypass has this name");
        // The name is given to the verifier's runs on their command line.
        if (bypass.name.find_first_of("\n\r") != std::string::npos)
            throw std::runtime_error(where + ": field 'name': one line of text");
        if (!b.contains("events")) throw std::runtime_error(where + ": field 'events': missing");
        bypass.events = InputScript::FromJson(b["events"], where);
        if (bypass.events.Events().empty()) throw std::runtime_error(where + ": field 'events': the bypass does nothing");
        // Without the field the default, false, stands. A number or a string is refused, not
        // converted.
        if (b.contains("pending")) {
            if (!b["pending"].is_boolean()) throw std::runtime_error(where + ": field 'pending': expected true or false");
            bypass.pending = b["pending"].get<bool>();
        }
        bypasses.push_back(std::move(bypass));
    }
    return bypasses;
}
