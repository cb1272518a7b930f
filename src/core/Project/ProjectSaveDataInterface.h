#pragma once

#include "core/SaveData/SaveDataInterface.h"

// The game's buckets: BucketGameplaySubmodule, then BucketGameplay. Placed on the start-up scene
// object next to Bootstrap.
class ProjectSaveDataInterface : public ZDCore::SaveData::SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<ZDCore::SaveData::BucketBase>>& bucketsToAdd) override;
};
