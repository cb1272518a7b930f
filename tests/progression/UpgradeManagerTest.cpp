// The upgrade registry: registration, levels stored under the upgrade's name, costs and values at
// the current or a given level, and the errors of its callers.
#include "progression/UpgradeManager.h"

#include <gtest/gtest.h>

#include "core/Zandrel.h"
#include "platform/text/ScopedLocale.h"
#include "progression/EconomyTestWorld.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::UpgradeData;
using ZDGameplay::UpgradeManager;

// Linear cost 100 + 50 a level, value 1 + 0.5 a level, visible cap at `maxLevel` (0: none).
std::shared_ptr<UpgradeData> Linear(int maxLevel = 0) {
    auto data = std::make_shared<UpgradeData>();
    data->SetName("Speed");
    ZDGameplay::UpgradeCost cost;
    cost.initialValue = 100;
    cost.increaseValue = 50;
    data->SetUpgradeCostObject(cost);
    ZDGameplay::UpgradeValue value;
    value.initialValue = 1;
    value.increaseValue = 0.5f;
    data->SetUpgradeValueObject(value);
    // Without a cap the flag is off as well. A cap at level 0 with the flag on would count as
    // reached from the start.
    data->SetUpgradeLevelCapObject({maxLevel > 0, false, maxLevel});
    // Differs from the default -1, so that GetOrder is seen to read the asset.
    data->SetOrder(3);
    return data;
}

struct UpgradeListener {
    // The event is a static member that outlives the listener, so the destructor has to take out
    // exactly what is put in here. It holds `this`, so a listener must stay where it was made.
    UpgradeListener() { UpgradeManager::UpgradeUpgraded.Subscribe(this, &UpgradeListener::Hear); }
    ~UpgradeListener() { UpgradeManager::UpgradeUpgraded.Unsubscribe(this, &UpgradeListener::Hear); }
    // Reads the level while the event is being sent. "speed@3" thus shows that the raise from 2
    // was already done; an event sent too early would leave "speed@2".
    void Hear(const std::string& name) {
        heard.push_back(name + "@" + std::to_string(UpgradeManager::Instance()->GetLevel(name)));
    }
    std::vector<std::string> heard;
};

TEST(UpgradeManagerTest, ALevelStartsAtItsDefaultIsStoredAtEveryRaiseAndRestoredAfterARestart) {
    auto contents = std::make_shared<EconomyTestWorld::Contents>();
    {
        EconomyTestWorld first(contents);
        UpgradeManager& upgrades = *UpgradeManager::Instance();
        // Nothing is stored yet, so the default level 2 applies.
        upgrades.Register("speed", Linear(), 2);
        EXPECT_EQ(upgrades.GetLevel("speed"), 2);
        UpgradeListener listener;
        upgrades.Upgrade("speed", false);
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"speed@3"}));  // announced after the raise
        // The level is kept under a common key with the upgrade's registered name as sub-key, not
        // its display name "Speed". Changing either would lose the levels players have saved.
        EXPECT_EQ(ZDCore::Zandrel::GetInt("upgrade_manager_upgrade", -1, "speed"), 3);
        EXPECT_EQ(upgrades.GetLastUpgradeType(), "speed");
        // Carries the level over to `contents`; the second world knows nothing else of the first.
        first.Flush();
    }
    EconomyTestWorld second(contents);
    // The default 0 differs from the stored 3, so the check below shows that a stored level goes
    // before the default.
    UpgradeManager::Instance()->Register("speed", Linear(), 0);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("speed"), 3);
}

TEST(UpgradeManagerTest, CostsAndValuesAreReadAtTheCurrentLevelOrAtAGivenOne) {
    texttest::ScopedLocale locale("en_US.UTF-8");
    EconomyTestWorld run;
    UpgradeManager& upgrades = *UpgradeManager::Instance();
    // Starts at level 1 with a visible cap at 4, three raises away.
    upgrades.Register("speed", Linear(4), 1);
    // -1 stands for the current level, here 100 + 50 * 1 = 150. Other levels are taken as given,
    // without a look at the cap: level 20 lies far beyond 4 and still costs 100 + 50 * 20 = 1100.
    struct Case {
        int level;
        int64_t cost;
        float value;
        const char* costText;
        const char* valueText;
    } cases[] = {
        {-1, 150, 1.5f, "$150", "1.5s"},  // the current level, 1
        {0, 100, 1.0f, "$100", "1s"},
        {20, 1100, 11.0f, "$1,100", "11s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upgrades.GetCost("speed", c.level), c.cost) << c.level;
        EXPECT_FLOAT_EQ(upgrades.GetValue("speed", c.level), c.value) << c.level;
        EXPECT_EQ(upgrades.GetCostFormatted("speed", c.level, "#,##0"), c.costText) << c.level;
        EXPECT_EQ(upgrades.GetValueFormatted("speed", c.level), c.valueText) << c.level;
    }
    EXPECT_FALSE(upgrades.IsAtLevelCap("speed"));
    // The raises go 1, 2, 3, 4 and end on the cap. A caller that wants to stop there has to ask
    // IsAtLevelCap first, as the upgrade button's press does.
    for (int i = 0; i < 3; ++i) upgrades.Upgrade("speed", false);  // the manager checks no cap
    EXPECT_TRUE(upgrades.IsAtLevelCap("speed"));
    EXPECT_EQ(upgrades.GetName("speed"), "Speed");
    EXPECT_EQ(upgrades.GetOrder("speed"), 3);
    EXPECT_EQ(upgrades.GetUpgradeNames(), (std::vector<std::string>{"speed"}));
}

TEST(UpgradeManagerTest, TheLastUpgradeIsForgottenOnlyWhenItWasTheOneBoughtForAVideo) {
    EconomyTestWorld run;
    UpgradeManager& upgrades = *UpgradeManager::Instance();
    upgrades.Register("a", Linear(), 0);
    upgrades.Register("b", Linear(), 0);
    upgrades.Upgrade("a", true);
    // The last upgrade is "a", so a call that names "b" must leave it alone; the next call names
    // it and clears it.
    upgrades.LastUpgradePurchasedForVideo("b");
    EXPECT_EQ(upgrades.GetLastUpgradeType(), "a");
    upgrades.LastUpgradePurchasedForVideo("a");
    EXPECT_EQ(upgrades.GetLastUpgradeType(), "");
}

TEST(UpgradeManagerTest, CallersMistakesAreErrorsThatNameTheUpgrade) {
    EconomyTestWorld run;
    UpgradeManager& upgrades = *UpgradeManager::Instance();
    upgrades.Register("speed", Linear(), 0);
    // The brace is never closed. Register has to refuse such a format at once, before it can fail
    // in some later display.
    auto brokenFormat = Linear();
    brokenFormat->SetCostFormatString("${0");
    // The messages are fragments to be found in the error's text. Those of the lookups carry the
    // misspelt name, which is what leads to the faulty call.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"twice", [&] { upgrades.Register("speed", Linear(), 0); }, "upgrade \"speed\" is registered twice"},
        {"no asset", [&] { upgrades.Register("empty", nullptr, 0); }, "registered without its UpgradeData"},
        {"broken format", [&] { upgrades.Register("broken", brokenFormat, 0); }, "upgrade \"broken\": composite format \"${0\""},
        {"unknown level", [&] { upgrades.GetLevel("sped"); }, "\"sped\" is not a registered upgrade"},
        {"unknown raise", [&] { upgrades.Upgrade("sped", false); }, "\"sped\" is not a registered upgrade"},
        {"unknown cost", [&] { upgrades.GetCost("sped", 0); }, "\"sped\" is not a registered upgrade"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // The refused calls leave no trace: the repeated "speed" adds no second entry, and neither
    // "empty" nor "broken" appears among the names.
    EXPECT_FALSE(upgrades.IsRegistered("broken"));  // nothing half-registered
    EXPECT_EQ(upgrades.GetUpgradeNames().size(), 1u);
}

}  // namespace
