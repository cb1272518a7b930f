/*
 * Appends the game's two buckets to the caller's list, which then owns them; SaveDataManager adds
 * them after its own four.
 */
#include "core/Project/ProjectSaveDataInterface.h"

#include "core/Project/BucketGameplay.h"
#include "core/Project/BucketGameplaySubmodule.h"

void ProjectSaveDataInterface::CreateProjectBuckets(
    std::vector<std::unique_ptr<ZDCore::SaveData::BucketBase>>& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}
