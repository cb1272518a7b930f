#pragma once

#include "platform/scene/TypeRegistry.h"
#include "rewards/ProgressRewardManager.h"

// The reward track switched on, as a set-up that runs it would configure it: each completed level
// adds m_progressPerLevel percentage points to the item on offer. The toolkit showcase uses it;
// the game keeps the plain manager (track off).
class RewardsShowcaseProgress : public ProgressRewardManager {
public:
    static void Describe(engine::ComponentType<RewardsShowcaseProgress>& type) {
        type.Field("m_progressPerLevel", &RewardsShowcaseProgress::m_progressPerLevel);
    }

    bool IsEnabled() override { return true; }
    int GetRewardIncreaseForLevel(int /*levelCompletionIndex*/) override { return m_progressPerLevel; }
    int GetDefaultReward() override { return m_progressPerLevel; }

private:
    int m_progressPerLevel = 25;
};
