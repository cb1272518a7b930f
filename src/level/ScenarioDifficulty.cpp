/*
 * Registers the difficulty names and then the asset whose rows are written with them.
 */
#include "level/ScenarioDifficulty.h"

void ScenarioDifficulty::Register(engine::TypeRegistry& registry) {
    // The scenario manager casts these values to indexes into Chunks::ChunksByDifficulty, so
    // DIFFICULTY_MEDIUM draws from class 2.
    registry.RegisterEnum<Difficulty>("Difficulty", {{"DIFFICULTY_EASY", Difficulty::DIFFICULTY_EASY},
                                                     {"DIFFICULTY_EASY_MEDIUM", Difficulty::DIFFICULTY_EASY_MEDIUM},
                                                     {"DIFFICULTY_MEDIUM", Difficulty::DIFFICULTY_MEDIUM},
                                                     {"DIFFICULTY_MEDIUM_HARD", Difficulty::DIFFICULTY_MEDIUM_HARD},
                                                     {"DIFFICULTY_HARD", Difficulty::DIFFICULTY_HARD}});
    registry.RegisterAsset<ScenarioDifficulty>("ScenarioDifficulty");
}
