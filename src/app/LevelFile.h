#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The verifier's files beside a level's scene (its solution, its known bypasses): JSON with
// comments allowed.
class LevelFile {
public:
    // The document of `file`. Throws std::runtime_error naming the file when it cannot be read or
    // is not JSON (engine::ContentError, also for nesting beyond the content limit).
    static nlohmann::json Read(const std::string& file);
};
