/*
 * Ties the reward types to the names the registry knows them by, in one call that keeps no state
 * of its own.
 */
#include "rewards/RewardsTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticData.h"
#include "rewards/CosmeticManager.h"
#include "rewards/PopUpCosmeticUnlock.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/PrizeBoxKeyCell.h"
#include "rewards/ProgressRewardItem.h"
#include "rewards/ProgressRewardManager.h"
#include "rewards/RewardsShowcase.h"
#include "rewards/RewardsShowcaseCard.h"
#include "rewards/RewardsShowcaseCosmetics.h"
#include "rewards/RewardsShowcaseProgress.h"

// Templates and scenes refer to the strings, not to the C++ classes, so renaming a class must
// leave its string alone unless the data changes with it.
void RegisterRewardsTypes(engine::TypeRegistry& registry) {
    registry.RegisterAsset<ZDGameplay::CosmeticData>("CosmeticData");
    registry.Register<ZDGameplay::CosmeticManager>("CosmeticManager");
    registry.Register<ProgressRewardManager>("ProgressRewardManager");
    registry.Register<ZDGameplay::PopUpProgressReward>("PopUpProgressReward");
    registry.Register<ZDGameplay::ProgressRewardItem>("ProgressRewardItem");
    registry.Register<ZDGameplay::PrizeBoxKeyCell>("PrizeBoxKeyCell");
    registry.Register<ZDGameplay::PopUpCosmeticUnlock>("PopUpCosmeticUnlock");
    // The showcase managers stand beside the plain ones under their own names, so the name a scene
    // uses decides whether it gets an unlock order or a running reward track.
    registry.Register<ZDGameplay::RewardsShowcaseCosmetics>("RewardsShowcaseCosmetics");
    registry.Register<RewardsShowcaseProgress>("RewardsShowcaseProgress");
    registry.Register<ZDGameplay::RewardsShowcase>("RewardsShowcase");
    registry.Register<ZDGameplay::RewardsShowcaseCard>("RewardsShowcaseCard");
}
