#pragma once

#include <functional>
#include <string>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

// The reward track: for each cosmetic item a stored fill percentage towards unlocking it (0 to
// 100, "progress_reward_current_progress" with the item's client id as sub-key), and the entry
// point a level-complete flow calls to let the progress-reward pop-up settle an offer.
//
// In the game the track is off: IsEnabled is false, a level adds nothing, and because the cosmetic
// manager has no unlock order TryDoUnlockFlow answers PopupNotShown at once. A set-up that runs
// the track derives from this class and answers the three virtual operations (see
// RewardsShowcaseProgress). While it exists the manager adds the report section "rewards": the
// stored fill of each catalogue item of the live cosmetic manager. Main thread only.
class ProgressRewardManager : public ZDCore::Utils::MonoSingleton<ProgressRewardManager> {
public:
    // The toolkit's spelling of the argument-less delegate.
    using BaiscDelegate = ZDCore::Events::Event<>;
    using StringDelegate = ZDCore::Events::Event<const std::string&>;

    static constexpr float TARGET_PERCENT = 100.0f;
    static constexpr const char* KEY_PROGRESS = "progress_reward_current_progress";

    // How an unlock flow ended.
    enum class Result {
        AdRewardShown = 0,     // the rewarded video was watched and the item unlocked
        RewardRejected = 1,    // the player declined the item
        RewardInProgress = 2,  // not yet earned; the pop-up closed after showing the progress
        PopupNotShown = 3,     // no pop-up was shown
    };
    using ResultCallback = std::function<void(Result)>;

    static inline BaiscDelegate ItemFillStartedEvent;  // an item's fill animation begins
    static inline StringDelegate ItemFillEndedEvent;   // an item's fill animation ended (its id)

    static void Describe(engine::ComponentType<ProgressRewardManager>&) {}

    void Init() override {}
    virtual bool IsEnabled() { return false; }
    // The stored fill of the item; 0 when none is stored.
    float GetRewardProgressFromClientID(const std::string& clientID) const;
    void SetNewProgressForClientID(const std::string& clientID, float progress);
    // Percentage points a completed level adds (0 for every level here).
    virtual int GetRewardIncreaseForLevel(int levelCompletionIndex);
    virtual int GetDefaultReward() { return 0; }
    // The stored fill has reached TARGET_PERCENT (exactly 100 counts).
    bool HasProgressedEnoughToUnlock(const std::string& clientID) const;
    // Declining an item sets its fill back to 0.
    void UserSkippedReward(const std::string& clientID);

    // Answers `callback` (when given) with PopupNotShown, synchronously, when the cosmetic
    // manager's unlock order is exhausted (or there is no cosmetic manager: none is made here) or
    // no progress-reward pop-up is showing; while one is showing, answers nothing (the pop-up
    // will). `levelForOverride` is not used.
    void TryDoUnlockFlow(int levelForOverride, const ResultCallback& callback);

    static void SendItemFillStartedEvent() { ItemFillStartedEvent.Invoke(); }
    static void SendItemFillEndedEvent(const std::string& clientID) { ItemFillEndedEvent.Invoke(clientID); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool m_reporting = false;
};
