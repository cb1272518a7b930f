/*
 * Declares a bucket that adds only a storage key and a key list; its table, loading and saving
 * come from BucketBase.
 */
#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

namespace ZDCore::SaveData {

// Device identity. Stored under "BUCKET_DEVICE".
class BucketDevice : public BucketBase {
public:
    static constexpr const char* STORAGE_KEY = "BUCKET_DEVICE";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};

}  // namespace ZDCore::SaveData
