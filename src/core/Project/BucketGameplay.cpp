/*
 * Names the one key that the inherited AddKeys routes here.
 */
#include "core/Project/BucketGameplay.h"

const std::vector<std::string>& BucketGameplay::RegisteredKeys() const {
    static const std::vector<std::string> KEYS = {
        "sample_ley",
    };
    return KEYS;
}
