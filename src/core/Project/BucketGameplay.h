#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

// The game's own bucket (one sample key). Stored under "BUCKET_GAMEPLAY".
class BucketGameplay : public ZDCore::SaveData::BucketBase {
public:
    static constexpr const char* STORAGE_KEY = "BUCKET_GAMEPLAY";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};
