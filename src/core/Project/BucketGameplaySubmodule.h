#pragma once

#include <string>
#include <vector>

#include "core/SaveData/BucketBase.h"

// The game's progression, economy and unlock values. Stored under "BUCKET_GAMEPLAYSUBMODULE".
class BucketGameplaySubmodule : public ZDCore::SaveData::BucketBase {
public:
    static constexpr const char* STORAGE_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    std::string GetBucketKey() const override { return STORAGE_KEY; }

protected:
    const std::vector<std::string>& RegisteredKeys() const override;
};
