/*
 * Drives the progress-reward pop-up, the cosmetic-unlock pop-up and its key cells frame by frame,
 * and checks what they show, store and report. A pop-up is first shown from its template and then
 * given its content and callback by Config; after that, time passes only through Run, at 60 frames
 * a second. The progress pop-up takes its item from the cosmetic manager and its fill from the
 * progress manager, and its fill animation leads into a locked flow that closes by itself or an
 * unlocked one that waits for an exit. Callbacks come while the pop-up is still open, so the tests
 * watch its end through an engine::Ref.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Bootstrap.h"
#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/PopUpCosmeticUnlock.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/PrizeBoxKeyCell.h"
#include "rewards/ProgressRewardItem.h"
#include "rewards/RewardsShowcaseCosmetics.h"
#include "rewards/RewardsTestWorld.h"

namespace rewardstest {
namespace {

using Result = ProgressRewardManager::Result;
using ZDCore::UI::PopUpBase;
using ZDGameplay::CosmeticManager;
using ZDGameplay::PopUpCosmeticUnlock;
using ZDGameplay::PopUpProgressReward;
using ZDGameplay::ProgressRewardItem;

// Spliced in by RewardsTestWorld::Cosmetics behind the last field of the component, hence the
// leading comma. The default item, cap, is not in the order.
constexpr const char* ORDER = R"(, "m_unlockOrder": ["beanie", "party", "tophat"])";

// The game's store and pop-up canvas, the cosmetics [cap, beanie, party, tophat] offered in the
// order beanie, party, tophat, and the progress-reward pop-up's results as they arrive.
class RewardPopUpTest : public ::testing::Test {
protected:
    // Cosmetics also runs one frame, so the unlock store is configured before a test body starts.
    RewardPopUpTest() { m_test.Cosmetics({"Cap", "Beanie", "PartyHat", "TopHat"}, "RewardsShowcaseCosmetics", ORDER); }

    CosmeticManager& Cosmetics() { return *CosmeticManager::Instance(); }
    ProgressRewardManager& Track() { return *ProgressRewardManager::Instance(); }
    // Config can call back before it returns, as it does when no item is left to offer, so results
    // may already hold an entry when this method hands back the pop-up.
    PopUpProgressReward& ShowProgress(int level = 4) {
        auto* popup = PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::TEMPLATE);
        popup->Config(level, [this](Result r) {
            results.push_back(r);
            // What the store holds when the caller hears the result.
            unlockedWhenTold.push_back(Cosmetics().HasUnlockedCosmetic("beanie"));
        });
        return *popup;
    }
    // The index follows the order in which GetComponentsInChildren finds the cells, and it must be
    // below their number in the template.
    ZDGameplay::PrizeBoxKeyCell& KeyCell(PopUpCosmeticUnlock& popup, int index) {
        return *popup.GetSceneObject().GetComponentsInChildren<ZDGameplay::PrizeBoxKeyCell>()[static_cast<size_t>(index)];
    }
    const std::vector<ZDAudio::SoundLog::Entry>& Sounds() {
        return m_test.AudioManager().GetSoundLog().Entries();
    }

    RewardsTestWorld m_test;
    std::vector<Result> results;
    std::vector<bool> unlockedWhenTold;
};

TEST_F(RewardPopUpTest, TheItemOnOfferIsShownWithItsFill) {
    Track().SetNewProgressForClientID("beanie", 37.5f);
    PopUpProgressReward& popup = ShowProgress();
    ProgressRewardItem& item = *popup.GetProgressRewardItem();
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(popup.UnlockID(), "beanie");
    EXPECT_EQ(item.LevelForOverride(), 4);
    EXPECT_EQ(popup.GetSceneObject().GetTransform().Find("Panel/Item/Picture")->GetSceneObject().GetComponent<engine::Image>()->Sprite(),
              "Sprites/Cosmetics/Beanie");
    // Both buttons start hidden; the unlocked flow is what reveals them.
    EXPECT_FALSE(popup.GetRewardedVideoButton()->ActiveSelf());
    EXPECT_FALSE(popup.GetNoThanksButton()->ActiveSelf());
    EXPECT_TRUE(results.empty());
}

TEST_F(RewardPopUpTest, TheDisplayRoundsHalvesToEvenAndFillsBarAndCover) {
    PopUpProgressReward& popup = ShowProgress();
    ProgressRewardItem& item = *popup.GetProgressRewardItem();
    engine::Transform& panel = *popup.GetSceneObject().GetTransform().Find("Panel/Item");
    auto* text = panel.Find("Percent")->GetSceneObject().GetComponent<engine::Text>();
    auto* bar = panel.Find("Bar/Fill")->GetSceneObject().GetComponent<engine::Image>();
    auto* cover = panel.Find("Picture/Cover")->GetSceneObject().GetComponent<engine::Image>();
    // The text and the two images treat a value differently. At 37.5 the bar is 0.375 and the
    // cover the rest, 0.625. The text rounds halves to the even neighbour, so 12.5 gives 12% but
    // 13.5 gives 14%. At -2.5 the text still says -2%, while the bar stays at 0 and the cover at
    // 1. At 99.6 the text already reads 100% although the bar is not full.
    struct Case {
        float percent;
        const char* shown;
        float bar, cover;
    } cases[] = {
        {37.5f, "38%", 0.375f, 0.625f}, {100.0f, "100%", 1.0f, 0.0f}, {12.5f, "12%", 0.125f, 0.875f},
        {13.5f, "14%", 0.135f, 0.865f}, {0.0f, "0%", 0.0f, 1.0f},     {-2.5f, "-2%", 0.0f, 1.0f},
        {99.6f, "100%", 0.996f, 0.004f},
    };
    for (const Case& c : cases) {
        item.UpdateDisplay(c.percent);
        EXPECT_EQ(text->GetText(), c.shown) << c.percent;
        EXPECT_NEAR(bar->FillAmount(), c.bar, 1e-5f) << c.percent;
        EXPECT_NEAR(cover->FillAmount(), c.cover, 1e-5f) << c.percent;
    }
}

TEST_F(RewardPopUpTest, AStillLockedPopUpReportsInProgressAfterTwoSecondsAndNotBefore) {
    PopUpProgressReward& popup = ShowProgress();
    // The pop-up destroys itself later in this test, so its end is read from the Ref; the plain
    // reference must not be used after that.
    engine::Ref<PopUpProgressReward> ref(&popup);
    popup.ProgressFlowComplete(false);
    m_test.Run(119);  // 1.98 s
    EXPECT_TRUE(results.empty());
    // Frame 121 is at about 2.02 s. Together with the check at 119 this brackets the two seconds
    // without depending on how frame times add up at exactly 120.
    m_test.Run(2);
    EXPECT_EQ(results, std::vector<Result>{Result::RewardInProgress});
    m_test.Run(30);  // the outro
    EXPECT_FALSE(ref);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(RewardPopUpTest, AnEarnedItemShowsBothButtonsAndWaits) {
    PopUpProgressReward& popup = ShowProgress();
    popup.ProgressFlowComplete(true);
    EXPECT_TRUE(popup.GetRewardedVideoButton()->ActiveSelf());
    EXPECT_TRUE(popup.GetNoThanksButton()->ActiveSelf());
    // Ten seconds, five times the wait of the locked flow: the unlocked flow has no timer and ends
    // only through one of its exits.
    m_test.Run(600);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    // The rewarded-video button itself starts no video in this game.
    popup.GetRewardedVideoButton()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(results.empty());
}

TEST(RewardPopUpExitTest, EachExitCallsBackFirstAndClosesSecond) {
    struct Case {
        const char* exit;
        Result result;
        bool unlocked, skipped;
        // The animation to 100 has stored a full fill by the time of the exit. Declining empties
        // it to 0 and marks the item as skipped; the watched video unlocks the item and leaves the
        // 100 in place.
        float fillAfter;
    } cases[] = {
        {"no thanks", Result::RewardRejected, false, true, 0.0f},
        {"video", Result::AdRewardShown, true, false, 100.0f},
    };
    for (const Case& c : cases) {
        // An exit changes the stored unlocks, skips and fills, so each case needs a fresh world
        // for beanie to be on offer again.
        RewardsTestWorld test;
        test.Cosmetics({"Cap", "Beanie", "PartyHat", "TopHat"}, "RewardsShowcaseCosmetics", ORDER);
        ProgressRewardManager::Instance()->SetNewProgressForClientID("beanie", 70);
        std::vector<Result> got;
        std::vector<bool> openWhenTold;
        auto* popup = PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::TEMPLATE);
        engine::Ref<PopUpProgressReward> ref(popup);
        popup->Config(1, [&](Result r) {
            got.push_back(r);
            // Open means that the object exists and that nothing has asked for its destruction
            // yet; the Ref alone would still hold during the outro.
            openWhenTold.push_back(static_cast<bool>(ref) && !ref->GetSceneObject().IsDestroyRequested());
        });
        popup->GetProgressRewardItem()->AnimateToProgress(100);
        test.Run(120);  // the fill animation reaches 100: the unlocked flow
        ASSERT_TRUE(popup->GetNoThanksButton()->ActiveSelf()) << c.exit;
        const std::string exit = c.exit;
        if (exit == "no thanks") popup->GetNoThanksButton()->GetComponent<engine::Button>()->Press();
        else popup->OnRewardVideoComplete();
        // No frame has run since the first exit, so the object is still there to be called.
        // Without the guard in the pop-up, the late video result would unlock an item the player
        // had just declined, and the callback would come twice.
        popup->OnNoThanksPressed();  // a second exit does nothing
        popup->OnRewardVideoComplete();
        EXPECT_EQ(got, std::vector<Result>{c.result}) << c.exit;
        EXPECT_EQ(openWhenTold, std::vector<bool>{true}) << c.exit;
        CosmeticManager& cosmetics = *CosmeticManager::Instance();
        EXPECT_EQ(cosmetics.HasUnlockedCosmetic("beanie"), c.unlocked) << c.exit;
        EXPECT_EQ(cosmetics.HasSkippedCosmetic("beanie"), c.skipped) << c.exit;
        // The video exit equips the item as well as unlocking it; after a refusal the default
        // stays equipped.
        EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), c.unlocked ? "beanie" : "cap") << c.exit;
        EXPECT_FLOAT_EQ(ProgressRewardManager::Instance()->GetRewardProgressFromClientID("beanie"), c.fillAfter) << c.exit;
        test.Run(30);
        EXPECT_FALSE(ref) << c.exit;
    }
}

TEST_F(RewardPopUpTest, TheFillAnimationStoresTheFillAndEndsInTheFlowItLeadsTo) {
    Track().SetNewProgressForClientID("beanie", 30);
    std::vector<std::string> events;
    ProgressRewardManager::ItemFillStartedEvent.Subscribe(this, [&] { events.push_back("started"); });
    ProgressRewardManager::ItemFillEndedEvent.Subscribe(this, [&](const std::string& id) { events.push_back("ended " + id); });
    PopUpProgressReward& popup = ShowProgress();
    ProgressRewardItem& item = *popup.GetProgressRewardItem();
    item.AnimateToProgress(65);
    // The store has the target before the display moves, so closing the game during the animation
    // loses no progress. CurrentProgress is the displayed value, which is still 30 after the
    // pause.
    EXPECT_FLOAT_EQ(Track().GetRewardProgressFromClientID("beanie"), 65);  // stored at once
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    m_test.Run(25);  // the pause before it moves
    EXPECT_FLOAT_EQ(item.CurrentProgress(), 30);
    // Now 95 frames, about 1.6 s, since the start: enough for the pause and the whole move from 30
    // to 65.
    m_test.Run(70);
    EXPECT_FLOAT_EQ(item.CurrentProgress(), 65);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "ended beanie"}));
    ProgressRewardManager::ItemFillStartedEvent.UnsubscribeAll(this);
    ProgressRewardManager::ItemFillEndedEvent.UnsubscribeAll(this);
    auto* animator = popup.GetSceneObject().GetTransform().Find("Panel/Item")->GetSceneObject().GetComponent<ZDCore::UI::UIAnimator>();
    // 65 is below 100, so the end of the fill leads into the locked flow, with its own animation
    // and without buttons.
    EXPECT_EQ(animator->GetCurrentAnim(), ProgressRewardItem::STILL_LOCKED_ANIM);
    EXPECT_FALSE(popup.GetNoThanksButton()->ActiveSelf());
    // A little more than the two seconds after which the locked flow reports.
    m_test.Run(125);
    EXPECT_EQ(results, std::vector<Result>{Result::RewardInProgress});
}

TEST_F(RewardPopUpTest, AnItemEarnedBeforeCountsAsDeclinedAndTheNextOneIsOffered) {
    // A full fill on an item that is still locked means an earlier offer was earned but not taken.
    // Config then skips beanie, empties its fill and goes on to party, the next in the order.
    Track().SetNewProgressForClientID("beanie", 100);
    PopUpProgressReward& popup = ShowProgress();
    EXPECT_EQ(popup.UnlockID(), "party");
    EXPECT_TRUE(Cosmetics().HasSkippedCosmetic("beanie"));
    EXPECT_FLOAT_EQ(Track().GetRewardProgressFromClientID("beanie"), 0);
}

TEST_F(RewardPopUpTest, WithNothingToOfferThePopUpReportsItWasNotShown) {
    // These three are the whole unlock order; the false leaves the equipped item as it is.
    for (const char* id : {"beanie", "party", "tophat"}) Cosmetics().UnlockItemWithClientID(id, false);
    PopUpProgressReward& popup = ShowProgress();
    engine::Ref<PopUpProgressReward> ref(&popup);
    // The answer arrives inside Config, before any frame has run; the pop-up then closes by
    // itself.
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
    m_test.Run(30);
    EXPECT_FALSE(ref);
}

TEST_F(RewardPopUpTest, WhileAProgressRewardPopUpShowsTheUnlockFlowWaitsForIt) {
    ShowProgress();
    std::vector<Result> flow;
    Track().TryDoUnlockFlow(2, [&](Result r) { flow.push_back(r); });
    // No answer at all, not even PopupNotShown, which the same call gives at once when no such
    // pop-up is open.
    EXPECT_TRUE(flow.empty());
}

TEST_F(RewardPopUpTest, AnAutoClosingUnlockPopUpAwardsThenCallsBackThenCloses) {
    auto* popup = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
    engine::Ref<PopUpCosmeticUnlock> ref(popup);
    std::vector<std::string> order;
    // The two flags are auto-close and award, in that order. The callback notes the state it
    // finds, which makes the sequence of award, callback and closing visible.
    popup->Config(Cosmetics().GetCosmeticFromClientID("party"), [&] {
        order.push_back(Cosmetics().HasUnlockedCosmetic("party") ? "called back after the award" : "called back first");
        order.push_back(ref && !ref->GetSceneObject().IsDestroyRequested() ? "while open" : "after closing");
    }, true, true);
    EXPECT_EQ(popup->GetSceneObject().GetTransform().Find("Panel/Name")->GetSceneObject().GetComponent<engine::Text>()->GetText(),
              "Party hat");
    EXPECT_EQ(popup->GetSceneObject().GetTransform().Find("Panel/Picture")->GetSceneObject().GetComponent<engine::Image>()->Sprite(),
              "Sprites/Cosmetics/PartyHat");
    m_test.Run(119);
    EXPECT_TRUE(order.empty());
    // The award belongs to the moment of closing: just before the two seconds are up nothing is
    // unlocked yet.
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("party"));
    m_test.Run(2);
    EXPECT_EQ(order, (std::vector<std::string>{"called back after the award", "while open"}));
    EXPECT_EQ(Cosmetics().GetClientIDOfCurrentCosmetic(), "party");
    m_test.Run(30);
    EXPECT_FALSE(ref);
}

// The callback belongs to the auto-close path. A caller that must know of the award in both cases
// cannot rely on it, since the button closes the pop-up without calling it.
TEST(CosmeticUnlockCloseTest, TheCloseButtonAwardsWhenAskedAndCallsNoCallback) {
    struct Case {
        bool autoClose, award;
    } cases[] = {{false, true}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        RewardsTestWorld test;
        test.Cosmetics({"Cap", "Beanie", "PartyHat", "TopHat"}, "RewardsShowcaseCosmetics", ORDER);
        CosmeticManager& cosmetics = *CosmeticManager::Instance();
        auto* popup = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
        engine::Ref<PopUpCosmeticUnlock> ref(popup);
        int callbacks = 0;
        popup->Config(cosmetics.GetCosmeticFromClientID("tophat"), [&] { ++callbacks; }, c.autoClose, c.award);
        // Far short of the two-second delay, so in the auto-closing case too it is the button that
        // closes the pop-up.
        test.Run(10);
        popup->GetSceneObject().GetTransform().Find("Panel/CloseButton")->GetSceneObject().GetComponent<engine::Button>()->Press();
        EXPECT_EQ(cosmetics.HasUnlockedCosmetic("tophat"), c.award) << c.autoClose << c.award;
        test.Run(150);  // past the auto-close delay: it does not close a second time
        EXPECT_EQ(callbacks, 0) << c.autoClose << c.award;
        EXPECT_FALSE(ref) << c.autoClose << c.award;
    }
}

TEST_F(RewardPopUpTest, TheBackButtonLeavesACosmeticUnlockPopUpOpen) {
    auto* popup = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
    engine::Ref<PopUpCosmeticUnlock> ref(popup);
    popup->Config(Cosmetics().GetCosmeticFromClientID("party"), {}, false, true);
    ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();
    // Thirty frames are enough for a closing pop-up to finish its outro, so a Ref that still holds
    // shows that closing did not begin.
    m_test.Run(30);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("party"));
    EXPECT_THROW(popup->Config(nullptr, {}, false, false), std::invalid_argument);
}

TEST_F(RewardPopUpTest, AnAwardedKeyCallsBackOnlyAfterItsAnimationAndItsSound) {
    auto* popup = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
    popup->Config(Cosmetics().GetCosmeticFromClientID("party"), {}, false, false);
    m_test.Run(20);  // the intro
    ZDGameplay::PrizeBoxKeyCell& key = KeyCell(*popup, 2);
    std::vector<std::string> soundsWhenCalled;
    bool called = false;
    // The callback copies the sound log as it stands at that moment, so an entry in the copy
    // proves that the sound was started before the call.
    key.PlayRewardedAnim([&] {
        called = true;
        for (const auto& s : Sounds()) soundsWhenCalled.push_back(s.name + " on " + std::to_string(s.channel));
    });
    // 40 frames are about 0.67 s, short of the 0.8 s; the 15 after them bring it to about 0.92 s.
    m_test.Run(40);  // the awarded animation is 0.8 s long
    EXPECT_FALSE(called);
    m_test.Run(15);
    EXPECT_TRUE(called);
    EXPECT_EQ(soundsWhenCalled, std::vector<std::string>{"PrizeBoxKeyUnlocked on 2"});
}

TEST_F(RewardPopUpTest, KeyCellsShowHideAndPlayTheirStates) {
    auto* popup = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE);
    popup->Config(Cosmetics().GetCosmeticFromClientID("party"), {}, false, false);
    m_test.Run(2);
    ZDGameplay::PrizeBoxKeyCell& first = KeyCell(*popup, 0);
    ZDGameplay::PrizeBoxKeyCell& second = KeyCell(*popup, 1);
    first.PlayLockedAnim();
    second.PlayUnlockedAnim();
    m_test.Run(2);
    EXPECT_EQ(first.GetComponent<ZDCore::UI::UIAnimator>()->GetCurrentAnim(), ZDGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYLOCKED);
    EXPECT_EQ(second.GetComponent<ZDCore::UI::UIAnimator>()->GetCurrentAnim(),
              ZDGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYUNLOCKED);
    // Using a key hides it by switching its scene object off, and ShowKey switches the same object
    // on again.
    first.UseKey();
    EXPECT_FALSE(first.GetSceneObject().ActiveSelf());
    first.ShowKey();
    EXPECT_TRUE(first.GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace rewardstest
