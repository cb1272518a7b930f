#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

namespace ZDCore::SaveData {

// The music and sound-effect switches. Stored under "Audio".
class BucketAudio : public BucketBase {
public:
    static constexpr const char* STORAGE_KEY = "Audio";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};

}  // namespace ZDCore::SaveData
