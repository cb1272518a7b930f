#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/TypeRegistry.h"
#include "progression/UpgradeCost.h"
#include "progression/UpgradeLevelCap.h"
#include "progression/UpgradeValue.h"

namespace ZDGameplay {

// Data asset describing one upgrade ("Data/Upgrades/OfflineEarnings"): its name, its cost, value
// and cap rules and how its texts are written. Levels are zero-based; the cost at level L is the
// price of going from L to L + 1.
//
// Arithmetic (single precision where the rules say float, as the content was tuned with it):
//   cost   manual table: entry min(L, count - 1), truncated; exponential: initialValue x
//          increaseValue^L; quadratic: increaseValue x S + initialValue with S = L x L truncated;
//          linear: initialValue + L x R in 64-bit integers, R = increaseValue rounded with halves
//          to even (2.5 -> 2). Truncation toward zero; results beyond the 64-bit range are held
//          at its ends, the linear sum's too.
//   value  with `capped` and an internal cap, L is held at maxLevel; then manual table, or
//          initialValue x increaseValue^L, or initialValue + increaseValue x S, or
//          initialValue + increaseValue x L.
// A negative level with a manual table throws std::out_of_range.
class UpgradeData {
public:
    UpgradeCost GetUpgradeCostObject() const { return m_cost; }
    UpgradeValue GetUpgradeValueObject() const { return m_value; }
    UpgradeLevelCap GetUpgradeLevelCapObject() const { return m_levelCap; }

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& cap) { m_levelCap = cap; }
    void SetCostFormatString(const std::string& format) { m_costFormat = format; }
    void SetBenefitFormatString(const std::string& format) { m_benefitFormat = format; }
    void SetName(const std::string& upgradeName) { m_name = upgradeName; }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int order) { m_order = order; }

    const std::string& GetName() const { return m_name; }
    int GetOrder() const { return m_order; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    // The cost record's gamesPlayedThisBootBeforeAdsOffered.
    int GetGamesPlayedThisBootForVideoReward() const { return m_cost.gamesPlayedThisBootBeforeAdsOffered; }
    int GetAttemptsWhilstAvailableBeforeUpgradeHint() const { return m_cost.attemptsWhilstAvailableBeforeUpgradeHint; }
    const std::string& GetCostFormat() const { return m_costFormat; }
    const std::string& GetBenefitFormat() const { return m_benefitFormat; }

    int64_t GetCost(int level) const;
    float GetValue(int level, bool capped) const;
    // A visible cap reached: isCapped, not cappedInternal, and level >= maxLevel.
    bool IsAtLevelCap(int level) const;

    // The cost written with the numeric format `numericFormat` ("#,##0"; "" for plain digits) in
    // the current culture, put into m_costFormat: $1,500 with the defaults.
    std::string GetCostFormatted(int level, const std::string& numericFormat) const;
    // The uncapped value in its general form (up to seven significant digits) put into
    // m_benefitFormat: 1.5s with the default.
    std::string GetValueFormatted(int level) const;

    static void Describe(engine::FieldSet<UpgradeData>& f);

private:
    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    bool m_freeUpgradeAfterUpgrading = false;
    // Position of the upgrade's button among its siblings; negative leaves it where it is.
    int m_order = -1;
};

}  // namespace ZDGameplay
