#pragma once

#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticManager.h"

namespace ZDGameplay {

// The cosmetic manager as a set-up that offers items would configure it: an unlock order over
// the catalogue. The toolkit showcase uses it; the game keeps the plain manager (no order).
// Configured field (besides the manager's): m_unlockOrder, client ids in the order they are
// offered. Ids that are not in the catalogue are reported on the first frame and left out.
class RewardsShowcaseCosmetics : public CosmeticManager {
public:
    static void Describe(engine::ComponentType<RewardsShowcaseCosmetics>& type);

    // The first item of the order that is neither unlocked nor skipped (and, when
    // `ignoreAnyItemWithProgress`, has no fill yet); none when every one is.
    Cosmetic GetNextUnlock(bool ignoreAnyItemWithProgress) override;
    // Every item of the order is unlocked.
    bool HasUnlockedAllItemsInCosmeticOrder() override;

    const std::vector<std::string>& UnlockOrder() const { return m_unlockOrder; }

    void OnFirstFrame() override;

private:
    std::vector<std::string> m_unlockOrder;
};

}  // namespace ZDGameplay
