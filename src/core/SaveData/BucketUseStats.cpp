/*
 * Lists the keys that AddKeys maps to this bucket. Through SaveDataManager, a write to a key no
 * bucket lists throws, while a read of it gives the caller's default.
 */
#include "core/SaveData/BucketUseStats.h"

namespace ZDCore::SaveData {

const std::vector<std::string>& BucketUseStats::RegisteredKeys() const {
    static const std::vector<std::string> KEYS = {
        "stats_session_count",
        "stats_boot_count",
        "stats_install_time",
        "stats_session_count_this_version",
        "stats_boot_count_this_version",
        "stats_session_finished_time_stamp",
        "accumulative_session_time",
        "total_number_of_plays",
        "interstitials_watched",
        "current_install_version",
        "original_install_version",
    };
    return KEYS;
}

}  // namespace ZDCore::SaveData
