/*
 * Defines the catalogue's static fields and their shipped values. The two builder functions feed
 * both the initialisers and RestoreCatalogue; the other values are written out in both places and
 * have to be changed together.
 */
#include "level/Chunks.h"

namespace {

// The place in the list decides the level index, not the number in the name: index 1 plays J03.
// The 47 names cover indexes 0 to 46, and inserting one shifts the level index of all that follow.
std::vector<std::string> ShippedSimpleLevels() {
    return {"J01", "J03", "J02", "J06", "J04", "B01", "J07", "B02", "J30", "J08",  //
            "B03", "J09", "J13", "B04", "J10", "J24", "B05", "J11", "J15", "B06",  //
            "J05", "J12", "B07", "J14", "J16", "B08", "J17", "J18", "B09", "J25",  //
            "J19", "B10", "J20", "J28", "B11", "J21", "J22", "B12", "J23", "J26",  //
            "B13", "J27", "J29", "B14", "J31", "J32", "J33"};
}

std::array<std::vector<std::string>, Chunks::DIFFICULTY_CLASS_COUNT> ShippedClasses() {
    // Only "Template" in every class: the difficulty modes have no real content yet.
    return {{{"Template"}, {"Template"}, {"Template"}, {"Template"}, {"Template"}}};
}

}  // namespace

engine::Vector3 Chunks::SCENARIO_START_OFFSET;
engine::Vector3 Chunks::CHUNK_BETWEEN_OFFSET;
engine::Vector3 Chunks::CHUNK_START_OFFSET;
int Chunks::RandomSeedFudge = 360;
std::string Chunks::StarterChunk;
std::string Chunks::FinalChunk;
std::string Chunks::InBetweenChunk;
std::array<std::vector<std::string>, Chunks::DIFFICULTY_CLASS_COUNT> Chunks::ChunksByDifficulty = ShippedClasses();
std::vector<int> Chunks::ScenarioSizes = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
// With 5, indexes 0 to 4 have target difficulty 0 and indexes 5 to 9 have target 1.
int Chunks::IncreaseDifficultEveryXLevels = 5;
std::vector<std::vector<std::string>> Chunks::LevelOverride;
std::vector<std::string> Chunks::SimpleLevels = ShippedSimpleLevels();

void Chunks::RestoreCatalogue() {
    SCENARIO_START_OFFSET = {};
    CHUNK_BETWEEN_OFFSET = {};
    CHUNK_START_OFFSET = {};
    RandomSeedFudge = 360;
    StarterChunk.clear();
    FinalChunk.clear();
    InBetweenChunk.clear();
    ChunksByDifficulty = ShippedClasses();
    ScenarioSizes = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    IncreaseDifficultEveryXLevels = 5;
    LevelOverride.clear();
    SimpleLevels = ShippedSimpleLevels();
}
