/*
 * Restores the saved level and XP into the Experience at Init, then passes each grant on to it,
 * sends the events and saves the result. The Experience does the counting; this class holds no
 * level or XP of its own. Calls that need the Experience go through Xp, which throws when there is
 * none.
 */
#include "progression/ExperienceManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "progression/EconomyReport.h"

namespace ZDGameplay {

void ExperienceManager::Init() {
    m_xp = GetComponent<Experience>();
    EconomyReport::AddExperienceSection(GetWorld());
    if (!m_xp) {
        engine::Log::Error("ExperienceManager: no Experience on its object", &GetSceneObject());
        return;
    }
    if (!m_saveBetweenBoots) return;
    engine::SettingsStore& settings = GetWorld().Settings();
    int level = settings.GetInt(CURRENT_LEVEL, 0);
    int xp = settings.GetInt(CURRENT_XP, 0);
    // The table is read from a fresh Experience: how many rows it has.
    if (!m_xp->IsInitialized()) m_xp->Init(0, 0);
    // An empty table gives a maximum of 0, and max keeps the last row at 0, the one level that
    // Init accepts in that case.
    int lastRow = std::max(0, m_xp->MaxLevel() - 1);
    if (level < 0 || level > lastRow) {
        engine::Log::Warning("ExperienceManager: stored \"" + std::string(CURRENT_LEVEL) + "\" " + std::to_string(level) +
                                 " is outside the level table; using level " + std::to_string(std::clamp(level, 0, lastRow)),
                             &GetSceneObject());
        // With five rows, a stored 7 becomes 4 and a stored -1 becomes 0. Without this, Init below
        // would throw.
        level = std::clamp(level, 0, lastRow);
    }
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
        // Sent before the progress event, and before the new level is saved. The Experience has
        // already moved on, so listeners that query it see the new level.
        SendLevelUpEvent(experience.Level(), experience.GetReward(experience.Level()));
        if (m_saveBetweenBoots) GetWorld().Settings().SetInt(CURRENT_LEVEL, experience.Level());
    }
    SendXPChangedEvent(experience.CurrentXPNormalized());
    if (m_saveBetweenBoots) GetWorld().Settings().SetInt(CURRENT_XP, experience.CurrentXP());
}

}  // namespace ZDGameplay
