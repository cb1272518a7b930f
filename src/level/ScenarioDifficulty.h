#pragma once

#include <vector>

#include "platform/scene/TypeRegistry.h"

// Data asset for the OVERRIDE_DIFFICULTY mode of the scenario manager: level by level, the
// difficulty class of every chunk in placement order. Authored as a data file
// ({"type": "ScenarioDifficulty", "Levels": [{"m_chunkDifficulties": ["DIFFICULTY_EASY", ...]}]});
// indexes past the last row use the last row.
class ScenarioDifficulty {
public:
    // Names the classes of Chunks::ChunksByDifficulty.
    enum class Difficulty : int {
        DIFFICULTY_EASY = 0,
        DIFFICULTY_EASY_MEDIUM = 1,
        DIFFICULTY_MEDIUM = 2,
        DIFFICULTY_MEDIUM_HARD = 3,
        DIFFICULTY_HARD = 4,
    };

    struct LevelDifficulty {
        std::vector<Difficulty> m_chunkDifficulties;

        static void Describe(engine::FieldSet<LevelDifficulty>& f) { f.Field("m_chunkDifficulties", &LevelDifficulty::m_chunkDifficulties); }
    };

    std::vector<LevelDifficulty> Levels;

    static void Describe(engine::FieldSet<ScenarioDifficulty>& f) { f.Field("Levels", &ScenarioDifficulty::Levels); }
    // Registers the asset type and the Difficulty names.
    static void Register(engine::TypeRegistry& registry);
};
