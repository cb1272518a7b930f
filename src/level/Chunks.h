#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

// The fixed catalogue the scenario manager assembles levels from: the authored levels in play
// order, the chunk scenes by difficulty class, level sizes, the pace of difficulty, the seed
// offset, the optional framing chunks and the placement offsets. The only place where chunk scene
// names appear; every name must be a scene of the build.
//
// All fields are public, static and writable (tests and tools may replace them); RestoreCatalogue
// puts the shipped values back.
class Chunks {
public:
    static constexpr int DIFFICULTY_CLASS_COUNT = 5;

    // Added to the next-chunk position at the start of every generation.
    static engine::Vector3 SCENARIO_START_OFFSET;
    // Added after every registered chunk, after its end point, then CHUNK_START_OFFSET.
    static engine::Vector3 CHUNK_BETWEEN_OFFSET;
    static engine::Vector3 CHUNK_START_OFFSET;
    // The difficulty modes reseed the shared random source with this plus the level index.
    static int RandomSeedFudge;
    // Framing chunks; an empty name requests nothing.
    static std::string StarterChunk;
    static std::string FinalChunk;
    static std::string InBetweenChunk;
    // Chunk scenes by difficulty class, 0 (easiest) to 4 (hardest).
    static std::array<std::vector<std::string>, DIFFICULTY_CLASS_COUNT> ChunksByDifficulty;
    // Chunks of a generated level by level index; indexes past the end use the last entry.
    static std::vector<int> ScenarioSizes;
    // A level's target difficulty is its index divided by this (integer division).
    static int IncreaseDifficultEveryXLevels;
    // Hand-written chunk lists for the first levels of the difficulty modes, by level index.
    static std::vector<std::vector<std::string>> LevelOverride;
    // The authored levels in play order; position = level index in LOAD_SIMPLE.
    static std::vector<std::string> SimpleLevels;

    // Puts every field back to the shipped catalogue.
    static void RestoreCatalogue();
};
