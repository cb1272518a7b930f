#pragma once

#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// The value rules of an upgrade (authored in its UpgradeData asset): what it is worth at a level
// (coins per minute for the offline-earnings upgrade, seconds for a timer, ...). The first rule
// that applies: a manual table, else exponential, else quadratic, else linear.
struct UpgradeValue {
    bool exponential = false;
    // Used only when `exponential` is false.
    bool quadratic = false;
    // Value at level 0.
    float initialValue = 0;
    // The growth factor (exponential) or the growth per squared level (quadratic) or per level.
    float increaseValue = 0;
    // Values by level (the last one for every later level); when not empty it overrides the formulas.
    std::vector<float> manualEntry;

    static void Describe(engine::FieldSet<UpgradeValue>& f) {
        f.Field("exponential", &UpgradeValue::exponential)
            .Field("quadratic", &UpgradeValue::quadratic)
            .Field("initialValue", &UpgradeValue::initialValue)
            .Field("increaseValue", &UpgradeValue::increaseValue)
            .Field("manualEntry", &UpgradeValue::manualEntry);
    }
};

}  // namespace ZDGameplay
