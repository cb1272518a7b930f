#pragma once

#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Where an upgrade's levelling stops (authored in its UpgradeData asset).
struct UpgradeLevelCap {
    bool isCapped = false;
    // An internal cap: levels keep rising and the upgrade never reports being at its cap, but its
    // effective value stops growing at maxLevel. A visible cap (false): the upgrade reports being
    // at its cap from maxLevel on, and its button stops selling it.
    bool cappedInternal = false;
    int maxLevel = 0;

    static void Describe(engine::FieldSet<UpgradeLevelCap>& f) {
        f.Field("isCapped", &UpgradeLevelCap::isCapped)
            .Field("cappedInternal", &UpgradeLevelCap::cappedInternal)
            .Field("maxLevel", &UpgradeLevelCap::maxLevel);
    }
};

}  // namespace ZDGameplay
