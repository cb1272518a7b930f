#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

namespace ZDCore::SaveData {

// Usage statistics: boots, sessions, install time and versions. Stored under "BUCKET_USE_STATS".
class BucketUseStats : public BucketBase {
public:
    static constexpr const char* STORAGE_KEY = "BUCKET_USE_STATS";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};

}  // namespace ZDCore::SaveData
