#pragma once

#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Data asset: the experience level table ("Data/Experience/..."), one row per level, row i
// describing level i (zero-based).
struct ExpData {
    struct LevelData {
        // XP to leave this level: a running total with accumulative counting, the XP within the
        // level with per-level counting.
        int nextLevelXP = 0;
        // Announced when this level is reached.
        int reward = 0;

        static void Describe(engine::FieldSet<LevelData>& f) {
            f.Field("nextLevelXP", &LevelData::nextLevelXP).Field("reward", &LevelData::reward);
        }
    };

    std::vector<LevelData> levelData;

    static void Describe(engine::FieldSet<ExpData>& f) { f.Field("levelData", &ExpData::levelData); }
};

}  // namespace ZDGameplay
