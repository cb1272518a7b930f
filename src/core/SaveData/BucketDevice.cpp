/*
 * Names the single key that the inherited AddKeys routes to this bucket.
 */
#include "core/SaveData/BucketDevice.h"

namespace ZDCore::SaveData {

const std::vector<std::string>& BucketDevice::RegisteredKeys() const {
    static const std::vector<std::string> KEYS = {
        "vendor_id",
    };
    return KEYS;
}

}  // namespace ZDCore::SaveData
