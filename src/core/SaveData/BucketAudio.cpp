/*
 * Gives the inherited AddKeys the two switch keys whose values live in this bucket.
 */
#include "core/SaveData/BucketAudio.h"

namespace ZDCore::SaveData {

const std::vector<std::string>& BucketAudio::RegisteredKeys() const {
    static const std::vector<std::string> KEYS = {
        "MUSIC_ENABLED",
        "SFX_ENABLED",
    };
    return KEYS;
}

}  // namespace ZDCore::SaveData
