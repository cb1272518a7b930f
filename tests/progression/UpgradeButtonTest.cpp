// The upgrade button: its display, its states, the hint arrow and its counters, and a purchase.
#include "progression/UpgradeButton.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/UI/UIAnimator.h"
#include "core/Zandrel.h"
#include "platform/text/ScopedLocale.h"
#include "progression/EconomyTestWorld.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::SimpleBank;
using ZDGameplay::UpgradeButton;
using ZDGameplay::UpgradeManager;

// A list of three controls whose last one is the button of upgrade `type`.
std::string Buttons(const std::string& type) {
    // The raw string is closed and reopened around the type, the only part that varies. The button
    // is the third child, so a move to order 0 can be seen, and its click is wired to OnPressed,
    // so pressing the engine button and calling OnPressed directly lead to the same code. A "."
    // refers to the object itself, the other references name its children. The animator states and
    // the UIAnimator list carry the same names, which State later compares.
    return R"({"name": "Upgrades", "components": [{"type": "RectNode"}], "children": [
      {"name": "First", "components": [{"type": "RectNode"}]},
      {"name": "Second", "components": [{"type": "RectNode"}]},
      {"name": "Button", "components": [
        {"type": "RectNode"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": ".", "component": "UpgradeButton", "operation": "OnPressed"}]},
        {"type": "Animator", "controller": {"defaultState": "Default", "states": [
          {"name": "Default"}, {"name": "Disabled"}, {"name": "Max"}, {"name": "Press", "clip": {"length": 0.2}}]}},
        {"type": "UIAnimator", "m_animStates": [{"animationName": "Default"}, {"animationName": "Disabled"},
                                                 {"animationName": "Max"}, {"animationName": "Press"}]},
        {"type": "UpgradeButton", "m_type": ")" + type + R"(", "m_level": "Level", "m_cost": "Cost", "m_name": "Name",
         "m_button": ".", "m_value": "Value", "m_FTUEUpgradeArrow": "Arrow", "m_uiAnimator": ".",
         "m_onPressVFX": "Prefabs/Showcase/UpgradeBurst"}],
       "children": [
         {"name": "Name", "components": [{"type": "RectNode"}, {"type": "Text"}]},
         {"name": "Level", "components": [{"type": "RectNode"}, {"type": "Text"}]},
         {"name": "Cost", "components": [{"type": "RectNode"}, {"type": "Text"}]},
         {"name": "Value", "components": [{"type": "RectNode"}, {"type": "Text"}]},
         {"name": "Arrow", "components": [{"type": "RectNode"}]}]}]})";
}

// Cost 100 + 50 a level, value 1 + 0.5 a level, a visible cap at `maxLevel` (none below 0),
// order 0, hint threshold `threshold`.
std::shared_ptr<ZDGameplay::UpgradeData> Speed(int threshold, int maxLevel = 10) {
    auto data = std::make_shared<ZDGameplay::UpgradeData>();
    data->SetName("Speed");
    ZDGameplay::UpgradeCost cost;
    cost.initialValue = 100;
    cost.increaseValue = 50;
    cost.attemptsWhilstAvailableBeforeUpgradeHint = threshold;
    data->SetUpgradeCostObject(cost);
    ZDGameplay::UpgradeValue value;
    value.initialValue = 1;
    value.increaseValue = 0.5f;
    data->SetUpgradeValueObject(value);
    // The first flag says whether there is a cap and the second whether it is internal. With false
    // the cap is a visible one, the kind that stops purchases.
    data->SetUpgradeLevelCapObject({maxLevel >= 0, false, maxLevel});
    data->SetOrder(0);
    return data;
}

// Keeps one world and at most one open button list for a test. A test registers the upgrade first,
// then sets the bank, then opens the button. The text, arrow and state helpers look the button up
// afresh on each call and need a list that is already open.
class UpgradeButtonTest : public ::testing::Test {
protected:
    void Register(int threshold = 3, int maxLevel = 10, int level = 0) {
        UpgradeManager::Instance()->Register("speed", Speed(threshold, maxLevel), level);
    }
    // A new button (its screen opened again), after its first frame.
    UpgradeButton& Open() {
        // The old list is destroyed and a frame is run before the new one is made, so the two
        // never stand side by side.
        if (engine::SceneObject* old = m_list.Get()) {
            m_run.World().Destroy(*old);
            m_run.Frames(1);
        }
        m_list = &m_run.Instantiate(Buttons("speed"));
        m_run.Frames(2);
        return *Button();
    }
    UpgradeButton* Button() const {
        // Null before the first Open. The helpers below do not check for it.
        return m_list ? m_list->GetComponentInChildren<UpgradeButton>() : nullptr;
    }
    std::string TextOf(const char* child) const {
        return Button()->GetTransform().Find(child)->GetSceneObject().GetComponent<engine::Text>()->GetText();
    }
    bool Interactable() const { return Button()->GetComponent<engine::Button>()->Interactable(); }
    bool Arrow() const { return Button()->GetTransform().Find("Arrow")->GetSceneObject().ActiveSelf(); }
    // Unlike the other helpers this one moves the world on by a frame, so calling it also lets
    // time pass.
    std::string State() {
        m_run.Frames(1);  // the animator reports the state it entered
        return Button()->GetComponent<ZDCore::UI::UIAnimator>()->GetCurrentAnim();
    }
    // A counter that was never written reads as -1, which sets it apart from one that was reset to
    // 0.
    int Counter(const char* key) { return ZDCore::Zandrel::GetInt(key, -1, "speed"); }

    // Declared before the world, so the locale is in force while the world is built and until
    // after it is destroyed. The expected texts rely on its separators.
    texttest::ScopedLocale m_locale{"en_US.UTF-8"};
    EconomyTestWorld m_run;
    engine::Ref<engine::SceneObject> m_list;
};

TEST_F(UpgradeButtonTest, ItShowsTheUpgradeAndIsPressableOnlyWhenTheBankCanPay) {
    Register();
    // One short of the first cost of 100, so the single coin added later reaches the price
    // exactly.
    SimpleBank::Instance()->OverrideMoney(99);
    UpgradeButton& button = Open();
    EXPECT_EQ(TextOf("Name"), "Speed");
    // The display counts from 1: the stored level 0 is shown as 1.
    EXPECT_EQ(TextOf("Level"), "Level 1");
    EXPECT_EQ(TextOf("Cost"), "$100");
    EXPECT_EQ(TextOf("Value"), "1s");
    EXPECT_EQ(button.GetTransform().GetSiblingIndex(), 0);  // moved to its asset's order
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(State(), "Disabled");
    EXPECT_FALSE(Arrow());

    SimpleBank::Instance()->AddMoney(1);
    // No frame has run since the coin was added, so the button must follow the bank's change at
    // once. Having exactly the price is enough.
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(State(), "Default");
    EXPECT_TRUE(Arrow());  // affordable and never bought
}

TEST_F(UpgradeButtonTest, APurchaseChargesRaisesShowsAndResetsTheCounters) {
    Register();
    SimpleBank::Instance()->OverrideMoney(1000);
    UpgradeButton& button = Open();
    EXPECT_EQ(Counter("upgrade_afford_cost"), 1);  // seen affordable once
    // Planted so that the reset can be seen. The counter would otherwise give no sign that the
    // purchase had cleared it.
    ZDCore::Zandrel::SetInt("upgrade_unafford_cost", 7, "speed");
    button.GetComponent<engine::Button>()->Press();
    // 1000 less the level 0 cost of 100. The texts then show level 1: cost 100 + 50 = 150 and
    // value 1 + 0.5 = 1.5.
    EXPECT_EQ(SimpleBank::Instance()->Money(), 900);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), 1);
    EXPECT_EQ(TextOf("Level"), "Level 2");
    EXPECT_EQ(TextOf("Cost"), "$150");
    EXPECT_EQ(TextOf("Value"), "1.5s");
    EXPECT_EQ(Counter("upgrade_afford_cost"), 0);
    EXPECT_EQ(Counter("upgrade_unafford_cost"), 0);
    EXPECT_TRUE(ZDCore::Zandrel::GetBool("upgrade_purchased", false, "speed"));
    EXPECT_FALSE(Arrow());  // bought: the arrow waits for three sightings
    EXPECT_EQ(m_run.TakeSounds(), (std::vector<std::string>{"UpgradeButton"}));

    EXPECT_NE(button.GetTransform().Find("UpgradeBurst"), nullptr);  // the press effect, for a second
    // Enough frames to outlast the effect, which is a child of the button while it lives and must
    // remove itself.
    m_run.Frames(70);
    EXPECT_EQ(button.GetTransform().Find("UpgradeBurst"), nullptr);
}

TEST(UpgradeButtonHintTest, TheArrowReturnsAfterEnoughAffordableSightingsUnlessSwitchedOff) {
    // The purchase sets the count of affordable sightings to 0, and each new button adds one. With
    // threshold 3 the counts 1, 2, 3, 4 give no, no, yes, yes. With 0 the arrow is there at once,
    // and with -1 it never comes back.
    struct Case {
        int threshold;
        std::vector<bool> arrowAtSighting;  // after the purchase, for each new button
    } cases[] = {
        {3, {false, false, true, true}},
        {1, {true, true}},
        {0, {true}},
        {-1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        EconomyTestWorld run;
        UpgradeManager::Instance()->Register("speed", Speed(c.threshold), 0);
        // Far more than the costs involved, so each sighting is an affordable one and only the
        // threshold decides.
        SimpleBank::Instance()->OverrideMoney(100000);
        engine::SceneObject* list = &run.Instantiate(Buttons("speed"));
        run.Frames(2);
        // The upgrade has to be bought once first, because one that was never bought shows the
        // arrow whatever its count.
        list->GetComponentInChildren<UpgradeButton>()->OnPressed();
        for (size_t i = 0; i < c.arrowAtSighting.size(); ++i) {
            run.World().Destroy(*list);
            list = &run.Instantiate(Buttons("speed"));
            run.Frames(2);
            bool arrow = list->GetTransform().Find("Button/Arrow")->GetSceneObject().ActiveSelf();
            EXPECT_EQ(arrow, c.arrowAtSighting[i]) << "threshold " << c.threshold << ", sighting " << i + 1;
        }
    }
}

TEST_F(UpgradeButtonTest, AtTheVisibleCapItShowsMaxAndAPressChargesNothing) {
    // Threshold 3, cap 2, starting level 1: a single purchase, at 100 + 50 = 150, reaches the cap.
    Register(3, 2, 1);
    SimpleBank::Instance()->OverrideMoney(1000);
    UpgradeButton& button = Open();
    button.OnPressed();  // level 1 -> 2: the cap
    EXPECT_EQ(SimpleBank::Instance()->Money(), 850);
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(State(), "Max");
    EXPECT_FALSE(Arrow());
    // Calling OnPressed directly goes past the disabled button, so the cap has to be checked in
    // the purchase itself.
    button.OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 850);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), 2);
    SimpleBank::Instance()->AddMoney(1);  // a coin change keeps it at Max
    EXPECT_EQ(State(), "Max");
    EXPECT_FALSE(Interactable());
}

// A level at the top of the int range cannot rise: it counts as a cap, whatever the asset says.
TEST_F(UpgradeButtonTest, AtTheTopLevelWithAFullBankAPressChargesNothingAndRaisesNothing) {
    constexpr int TOP = std::numeric_limits<int>::max();
    // Stored before the registration, because a stored level takes precedence over the level 0
    // that Register passes.
    ZDCore::Zandrel::SetInt("upgrade_manager_upgrade", TOP, "speed");
    Register(3, -1);  // no cap in the asset
    SimpleBank::Instance()->OverrideMoney(std::numeric_limits<int64_t>::max());
    UpgradeButton& button = Open();
    EXPECT_TRUE(UpgradeManager::Instance()->IsAtLevelCap("speed"));
    // Level -1 asks for the cost at the current level. The cast comes before the multiplication,
    // since 2147483647 * 50 does not fit in an int.
    EXPECT_EQ(UpgradeManager::Instance()->GetCost("speed", -1), 100 + int64_t{TOP} * 50);
    button.OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), TOP);
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(State(), "Max");
    // This call does not go through the button, so the manager has to refuse the step by itself:
    // one level more would overflow the int.
    UpgradeManager::Instance()->Upgrade("speed", false);  // a caller that checks no cap
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), TOP);
    EXPECT_TRUE(m_run.Log().Has(engine::LogLevel::Error, "upgrade \"speed\" is at the top level"));
}

TEST_F(UpgradeButtonTest, APressTheBankCannotPayOnlyDisablesTheButtonUntilTheNextCoinChange) {
    Register();
    SimpleBank::Instance()->OverrideMoney(150);
    UpgradeButton& button = Open();
    SimpleBank::Instance()->OverrideMoney(50);  // the display follows: not pressable now
    EXPECT_FALSE(Interactable());
    // The direct call stands for a press that arrives although the button is disabled. It must
    // charge nothing, raise nothing and play no sound.
    button.OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 50);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), 0);
    EXPECT_TRUE(m_run.TakeSounds().empty());
    // 50 + 50 meets the cost of 100 again, and the same button recovers without being opened anew.
    SimpleBank::Instance()->AddMoney(50);
    EXPECT_TRUE(Interactable());
}

TEST_F(UpgradeButtonTest, AButtonForAnUnregisteredUpgradeFailsWhenItIsCreated) {
    // The exception leaves Instantiate, so a wrong type name shows when the screen is built and
    // not at the first press.
    EXPECT_THROW(m_run.Instantiate(Buttons("nothing")), std::out_of_range);
}

}  // namespace
