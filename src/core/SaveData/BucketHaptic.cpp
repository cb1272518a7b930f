/*
 * Supplies the one key under which the inherited AddKeys makes this bucket reachable.
 */
#include "core/SaveData/BucketHaptic.h"

namespace ZDCore::SaveData {

const std::vector<std::string>& BucketHaptic::RegisteredKeys() const {
    static const std::vector<std::string> KEYS = {
        "haptic_enabled",
    };
    return KEYS;
}

}  // namespace ZDCore::SaveData
