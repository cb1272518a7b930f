/*
 * Counts XP against the current row of the level table and moves up one row at a time. Init sets
 * the level, the XP and both cached targets together, GiveXP shifts them on a level-up, and
 * HoldAtTop trims the XP on the last row. The cached values do not follow a later SetXPData until
 * Init runs again.
 */
#include "progression/Experience.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"

namespace ZDGameplay {

void Experience::OnCreate() {
    // Keeps a state that was restored through Init before this component was created.
    if (!m_initialized) Init(0, 0);
}

void Experience::Init(int level, int currentXP) {
    int rows = RowCount();
    if (rows == 0) engine::Log::Error("Experience: m_xpData is missing or has no rows; no level is ever gained", &GetSceneObject());
    // Checked before any member is written, so a throw leaves the earlier state intact. Without
    // rows only level 0 is accepted.
    if (level < 0 || (rows > 0 && level >= rows) || (rows == 0 && level != 0))
        throw std::out_of_range("experience level " + std::to_string(level) + " is not a row of the level table (" +
                                std::to_string(rows) + " rows)");
    m_level = level;
    m_currentXP = currentXP;
    m_maxLevel = rows;
    m_currentXPTarget = rows > 0 ? TargetOf(level) : 0;
    m_lastXPTarget = level > 0 ? TargetOf(level - 1) : 0;
    m_initialized = true;
    HoldAtTop();
}

bool Experience::GiveXP(int xp) {
    // With an empty table, or before Init, the maximum is 0 and the grant is ignored here, before
    // any row is read.
    if (m_level >= m_maxLevel) return false;
    // Summed in 64 bits, then clamped, so that a huge grant stops at the int limits and does not
    // overflow.
    int64_t sum = int64_t{m_currentXP} + xp;
    m_currentXP = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (m_level == m_maxLevel - 1) {
        HoldAtTop();
        return false;
    }
    if (m_currentXP < m_currentXPTarget) return false;
    // With a target of 100, 80 XP plus a grant of 50 leaves 30 in per-level counting; accumulative
    // counting keeps 130.
    if (!m_accumulativeXP) m_currentXP -= m_currentXPTarget;
    ++m_level;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = TargetOf(m_level);
    // The level-up may have reached the last row with more XP than its target.
    HoldAtTop();
    return true;
}

void Experience::HoldAtTop() {
    if (m_maxLevel > 0 && m_level == m_maxLevel - 1 && m_currentXP > m_currentXPTarget) m_currentXP = m_currentXPTarget;
}

int Experience::GetReward(int /*level*/) const {
    if (m_level < 0 || m_level >= RowCount()) return 0;
    return m_xpData->levelData[static_cast<size_t>(m_level)].reward;
}

float Experience::CurrentXPNormalized() const {
    // Accumulative example: a last target of 100, a target of 300 and 150 XP give 50 / 200 = 0.25.
    int64_t done = m_accumulativeXP ? int64_t{m_currentXP} - m_lastXPTarget : m_currentXP;
    int64_t span = m_accumulativeXP ? int64_t{m_currentXPTarget} - m_lastXPTarget : m_currentXPTarget;
    // An empty span (a zero target, or equal targets in a row) counts as done rather than as 0/0.
    if (span == 0) return 1.0f;
    return static_cast<float>(done) / static_cast<float>(span);
}

void Experience::Describe(engine::ComponentType<Experience>& type) {
    type.Field("m_xpData", &Experience::m_xpData).Field("m_accumulativeXP", &Experience::m_accumulativeXP);
}

}  // namespace ZDGameplay
