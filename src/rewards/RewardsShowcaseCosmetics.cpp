/*
 * Offers catalogue items in a configured order. The first frame drops ids the catalogue does not
 * know, then lets the base manager do its own first-frame work; later queries walk the remaining
 * list from the front.
 */
#include "rewards/RewardsShowcaseCosmetics.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "rewards/ProgressRewardManager.h"

namespace ZDGameplay {

void RewardsShowcaseCosmetics::Describe(engine::ComponentType<RewardsShowcaseCosmetics>& type) {
    DescribeManager(type);
    type.Field("m_unlockOrder", &RewardsShowcaseCosmetics::m_unlockOrder);
}

void RewardsShowcaseCosmetics::OnFirstFrame() {
    std::erase_if(m_unlockOrder, [this](const std::string& id) {
        if (IsClientIDValid(id)) return false;
        engine::Log::Error("cosmetic manager: m_unlockOrder names \"" + id + "\", which is not in m_cosmetics",
                           &GetSceneObject());
        return true;
    });
    CosmeticManager::OnFirstFrame();
}

CosmeticManager::Cosmetic RewardsShowcaseCosmetics::GetNextUnlock(bool ignoreAnyItemWithProgress) {
    for (const std::string& id : m_unlockOrder) {
        if (HasUnlockedCosmetic(id) || HasSkippedCosmetic(id)) continue;
        // With the order a, b, c, where a is unlocked, b has progress 10 and c is untouched, the
        // flag gives c and its absence gives b.
        if (ignoreAnyItemWithProgress && ProgressRewardManager::Instance()->GetRewardProgressFromClientID(id) > 0) continue;
        return GetCosmeticFromClientID(id);
    }
    return nullptr;
}

bool RewardsShowcaseCosmetics::HasUnlockedAllItemsInCosmeticOrder() {
    // A skipped item still counts as missing here, so GetNextUnlock can return none while this is
    // false. An empty order gives true.
    return std::all_of(m_unlockOrder.begin(), m_unlockOrder.end(),
                       [this](const std::string& id) { return HasUnlockedCosmetic(id); });
}

}  // namespace ZDGameplay
