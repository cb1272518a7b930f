/*
 * Turns an upgrade's authored rules and a level into a cost, a value and the texts that show them.
 * Cost ends as a whole 64-bit number while value stays a float, so the same figures can round
 * differently in the two. The text methods start from GetCost and GetValue, so a changed rule
 * reaches the texts as well.
 */
#include "progression/UpgradeData.h"

#include <cmath>
#include <stdexcept>

#include "platform/text/CompositeFormat.h"
#include "platform/text/NumberFormat.h"
#include "progression/MathHelper.h"

namespace ZDGameplay {

namespace {

// The table must hold at least one entry, as both callers check. The test for a negative level
// comes before the conversion to size_t, which would turn -1 into a huge index and quietly pick
// the last entry. With three entries, level 1 reads the second and level 7 the third.
float ManualEntry(const std::vector<float>& table, int level, const std::string& name, const char* what) {
    if (level < 0)
        throw std::out_of_range("upgrade \"" + name + "\": level " + std::to_string(level) + " has no manual " + what);
    size_t last = table.size() - 1;
    size_t index = static_cast<size_t>(level);
    return table[index < last ? index : last];
}

// L x L in single precision, truncated: the quadratic rules' S.
int64_t SquaredLevel(int level) {
    // Squaring as float avoids the int overflow that would start at level 46341, but is inexact
    // above 2^24: level 4097 gives 16785408, not 16785409.
    float l = static_cast<float>(level);
    return MathHelper::TruncateToLong(l * l);
}

}  // namespace

int64_t UpgradeData::GetCost(int level) const {
    if (!m_cost.manualEntry.empty()) return MathHelper::TruncateToLong(ManualEntry(m_cost.manualEntry, level, m_name, "cost"));
    float initial = static_cast<float>(m_cost.initialValue);
    if (m_cost.exponential)
        return MathHelper::TruncateToLong(initial * std::pow(m_cost.increaseValue, static_cast<float>(level)));
    if (m_cost.quadratic)
        return MathHelper::TruncateToLong(m_cost.increaseValue * static_cast<float>(SquaredLevel(level)) + initial);
    int64_t step = MathHelper::RoundToEvenLong(m_cost.increaseValue);
    // The step is rounded before it is multiplied: initialValue 100 and increaseValue 2.5 at level
    // 4 cost 100 + 4 x 2 = 108.
    return MathHelper::SaturatingAdd(m_cost.initialValue, MathHelper::SaturatingMultiply(int64_t{level}, step));
}

float UpgradeData::GetValue(int level, bool capped) const {
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal && level > m_levelCap.maxLevel)
        level = m_levelCap.maxLevel;
    if (!m_value.manualEntry.empty()) return ManualEntry(m_value.manualEntry, level, m_name, "value");
    if (m_value.exponential) return m_value.initialValue * std::pow(m_value.increaseValue, static_cast<float>(level));
    if (m_value.quadratic) return m_value.initialValue + m_value.increaseValue * static_cast<float>(SquaredLevel(level));
    return m_value.initialValue + m_value.increaseValue * static_cast<float>(level);
}

bool UpgradeData::IsAtLevelCap(int level) const {
    return m_levelCap.isCapped && !m_levelCap.cappedInternal && level >= m_levelCap.maxLevel;
}

std::string UpgradeData::GetCostFormatted(int level, const std::string& numericFormat) const {
    std::string cost = engine::NumberFormat::Format(GetCost(level), numericFormat, engine::Culture::Current());
    return engine::CompositeFormat::Format(m_costFormat, {cost});
}

// Past an internal cap this text keeps growing although the effective value has stopped.
std::string UpgradeData::GetValueFormatted(int level) const {
    return engine::CompositeFormat::Format(m_benefitFormat, {GetValue(level, false)});
}

void UpgradeData::Describe(engine::FieldSet<UpgradeData>& f) {
    f.Field("m_costFormat", &UpgradeData::m_costFormat)
        .Field("m_benefitFormat", &UpgradeData::m_benefitFormat)
        .Field("m_name", &UpgradeData::m_name)
        .Field("m_cost", &UpgradeData::m_cost)
        .Field("m_value", &UpgradeData::m_value)
        .Field("m_levelCap", &UpgradeData::m_levelCap)
        .Field("m_freeUpgradeAfterUpgrading", &UpgradeData::m_freeUpgradeAfterUpgrading)
        .Field("m_order", &UpgradeData::m_order);
}

}  // namespace ZDGameplay
