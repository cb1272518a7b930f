#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/ExpData.h"

namespace ZDGameplay {

// Turns experience points into levels along the table of its ExpData asset. Two counting styles:
// accumulative (the default), where the XP is a running total and each row gives the total
// needed to leave that level; and per-level, where each row gives the XP needed within the level
// and a level-up keeps only the surplus.
//
// A grant gains at most one level, however much XP it brings; a later grant (even of 0) gains the
// next. The last row is the top: its target fills the bar and no grant goes past it (the XP is
// held at the target, and no level-up is counted there), so a full top level neither announces
// level-ups again nor overflows its bar.
//
// Configured fields: m_xpData (the table; a missing or empty one is logged as an error and the
// component never levels), m_accumulativeXP (true). When created it starts at level 0 with 0 XP
// unless Init ran first. Main thread only.
class Experience : public engine::Component {
public:
    // Starts at `level` (a row of the table) with `currentXP`. Throws std::out_of_range for a
    // level that is not a row.
    void Init(int level, int currentXP);
    // Adds XP; true when it brought a level-up.
    bool GiveXP(int xp);
    // The reward of the current level's row (the argument is not used); 0 without a table.
    int GetReward(int level) const;

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    int CurrentXPTarget() const { return m_currentXPTarget; }
    int LastXPTarget() const { return m_lastXPTarget; }
    bool IsAccumulative() const { return m_accumulativeXP; }
    bool IsInitialized() const { return m_initialized; }
    // Progress within the level, 0 to 1 (accumulative: (XP - last target) / (target - last target);
    // per-level: XP / target), in single precision; 1 where the span is empty.
    float CurrentXPNormalized() const;

    void SetXPData(std::shared_ptr<ExpData> data) { m_xpData = std::move(data); }
    void SetAccumulative(bool accumulative) { m_accumulativeXP = accumulative; }

    void OnCreate() override;
    static void Describe(engine::ComponentType<Experience>& type);

private:
    int RowCount() const { return m_xpData ? static_cast<int>(m_xpData->levelData.size()) : 0; }
    int TargetOf(int row) const { return m_xpData->levelData[static_cast<size_t>(row)].nextLevelXP; }
    // At the top row the XP stops at its target.
    void HoldAtTop();

    std::shared_ptr<ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_initialized = false;
    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
};

}  // namespace ZDGameplay
