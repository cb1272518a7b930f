/*
 * Declares a bucket for a single switch, with the table and its storage inherited from BucketBase.
 */
#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

namespace ZDCore::SaveData {

// The haptics switch. Stored under "BUCKET_HAPTIC_MANAGER".
class BucketHaptic : public BucketBase {
public:
    // With other text here, a document already stored under this key would no longer be found.
    static constexpr const char* STORAGE_KEY = "BUCKET_HAPTIC_MANAGER";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};

}  // namespace ZDCore::SaveData
