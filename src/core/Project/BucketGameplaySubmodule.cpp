/*
 * Supplies the key list that BucketBase::AddKeys walks to route values to this bucket. A key left
 * out here is refused by the manager's writes, and its reads give the caller's default.
 */
#include "core/Project/BucketGameplaySubmodule.h"

const std::vector<std::string>& BucketGameplaySubmodule::RegisteredKeys() const {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<std::string> KEYS = {
        "simple_bank_money",
        "progress_manager_level",
        "progress_manager_stage",
        "upgrade_manager_upgrade",
        "while_away_time_stamp",
        "upgrade_purchased",
        "upgrade_unafford_cost",
        "unlocked_items",
        "skipped_items",
        "current_cosmetic",
        "prize_box_keys",
        "prize_box_current_index",
        "progress_reward_current_progress",
        "seen_cosmetics",
        "double_button_ignore_count",
        "visits_to_prize_box_screen",
        "cosmetic_unlock_index",
        "visits_to_prize_box_screen_no_cosmetic",
        "upgrade_afford_cost",
    };
    return KEYS;
}
