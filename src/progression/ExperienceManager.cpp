/*
 * Restores the saved level and XP into the Experience beside the manager, then applies grants,
 * announces them and stores the result. Init must have found that Experience before GiveXP can
 * work.
 */
#include "progression/ExperienceManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/SaveData/CheckedSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "progression/EconomyReport.h"

namespace ZDGameplay {

void ExperienceManager::Init() {
    m_xp = GetComponent<Experience>();
    // Added before the check below, so a manager without an Experience still has its section,
    // which reads null.
    EconomyReport::AddExperienceSection(GetWorld());
    if (!m_xp) {
        engine::Log::Error("ExperienceManager: no Experience on its object", &GetSceneObject());
        return;
    }
    if (!m_saveBetweenBoots) return;
    engine::SettingsStore& settings = GetWorld().Settings();
    constexpr int MOST = std::numeric_limits<int>::max();
    int level = ZDCore::SaveData::CheckedSettings::Int(settings, CURRENT_LEVEL, 0, 0, MOST, 0, "experience manager");
    int xp = ZDCore::SaveData::CheckedSettings::Int(settings, CURRENT_XP, 0, std::numeric_limits<int>::min(), MOST, 0,
                                                    "experience manager");
    // The table is read from a fresh Experience: how many rows it has.
    if (!m_xp->IsInitialized()) m_xp->Init(0, 0);
    // MaxLevel serves as the row count here: 5 rows give a last row of 4, so a stored level 7
    // becomes 4. The max keeps an empty table from giving -1, which would be an invalid upper
    // bound for std::clamp.
    int lastRow = std::max(0, m_xp->MaxLevel() - 1);
    if (level < 0 || level > lastRow) {
        engine::Log::Warning("ExperienceManager: stored \"" + std::string(CURRENT_LEVEL) + "\" " + std::to_string(level) +
                                 " is outside the level table; using level " + std::to_string(std::clamp(level, 0, lastRow)),
                             &GetSceneObject());
        level = std::clamp(level, 0, lastRow);
    }
    // Init throws for a level that is not a row, hence the clamping first. The stored XP is passed
    // on unchanged even when the level was moved.
    m_xp->Init(level, xp);
}

Experience& ExperienceManager::Xp() const {
    Experience* xp = m_xp.Get();
    if (!xp) throw std::logic_error("ExperienceManager on \"" + Name() + "\" has no Experience on its object");
    return *xp;
}

void ExperienceManager::GiveXP(int xp) {
    Experience& experience = Xp();
    bool levelUp = experience.GiveXP(xp);
    if (levelUp) {
        // The Experience has already moved up, so both arguments describe the new level. Listeners
        // run before the stores below, which read the Experience again and so include any XP a
        // listener granted.
        SendLevelUpEvent(experience.Level(), experience.GetReward(experience.Level()));
        if (m_saveBetweenBoots) GetWorld().Settings().SetInt(CURRENT_LEVEL, experience.Level());
    }
    SendXPChangedEvent(experience.CurrentXPNormalized());
    if (m_saveBetweenBoots) GetWorld().Settings().SetInt(CURRENT_XP, experience.CurrentXP());
}

}  // namespace ZDGameplay
