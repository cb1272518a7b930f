#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// The cost rules of an upgrade (authored in its UpgradeData asset): what the next level costs.
// The first rule that applies: a manual table, else exponential, else quadratic, else linear.
struct UpgradeCost {
    bool exponential = false;
    // Used only when `exponential` is false.
    bool quadratic = false;
    // Cost at level 0 and the base of every formula.
    int64_t initialValue = 0;
    // The growth factor (exponential), the growth per squared level (quadratic) or per level
    // (linear, rounded to a whole number with halves to even).
    float increaseValue = 0;
    // Games to play in one run before a rewarded-video upgrade is offered; for callers.
    int gamesPlayedThisBootBeforeAdsOffered = 0;
    // Affordable sightings of the upgrade's button without a purchase after which its hint arrow
    // returns for an upgrade bought before; -1 switches that rule off.
    int attemptsWhilstAvailableBeforeUpgradeHint = 0;
    // Costs by level (the last one for every later level); when not empty it overrides the formulas.
    std::vector<float> manualEntry;

    static void Describe(engine::FieldSet<UpgradeCost>& f) {
        f.Field("exponential", &UpgradeCost::exponential)
            .Field("quadratic", &UpgradeCost::quadratic)
            .Field("initialValue", &UpgradeCost::initialValue)
            .Field("increaseValue", &UpgradeCost::increaseValue)
            .Field("gamesPlayedThisBootBeforeAdsOffered", &UpgradeCost::gamesPlayedThisBootBeforeAdsOffered)
            .Field("attemptsWhilstAvailableBeforeUpgradeHint", &UpgradeCost::attemptsWhilstAvailableBeforeUpgradeHint)
            .Field("manualEntry", &UpgradeCost::manualEntry);
    }
};

}  // namespace ZDGameplay
