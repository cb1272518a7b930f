// The coin bank and the named resources: amounts, announcements, what is stored and what
// survives a restart.
#include <gtest/gtest.h>

#include <limits>

#include "core/Zandrel.h"
#include "progression/EconomyTestWorld.h"
#include "progression/ResourcesManager.h"
#include "progression/SimpleBank.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ResourcesManager;
using ZDGameplay::SimpleBank;

// What the bank announces, and what the store held at each announcement.
struct MoneyListener {
    // The event is static and outlives each test, so the destructor has to take the handler off
    // again; otherwise a later announcement would reach a listener that no longer exists. Where a
    // test creates the listener decides which announcements it records.
    MoneyListener() { SimpleBank::MoneyValueChanged.Subscribe(this, &MoneyListener::Hear); }
    ~MoneyListener() { SimpleBank::MoneyValueChanged.Unsubscribe(this, &MoneyListener::Hear); }
    void Hear(int64_t money) {
        heard.push_back(money);
        // Reading the store inside the handler shows the order of the two steps: if the bank
        // announced before writing, this would record the previous amount, or -1 for a missing
        // entry, instead of the amount just heard.
        stored.push_back(ZDCore::Zandrel::GetLong(SimpleBank::MONEY_KEY, -1));
    }
    std::vector<int64_t> heard, stored;
};

TEST(SimpleBankTest, AFreshInstallationHasNoCoinsAndAnnouncesThemWhenTheBankStarts) {
    EconomyTestWorld run;
    MoneyListener listener;
    // The listener must exist before this first call to Instance(), because the bank announces its
    // amount while starting and a later subscriber would miss that 0.
    SimpleBank& bank = *SimpleBank::Instance();
    EXPECT_EQ(bank.Money(), 0);
    EXPECT_TRUE(bank.CanAfford(0));
    EXPECT_FALSE(bank.CanAfford(1));
    EXPECT_EQ(listener.heard, (std::vector<int64_t>{0}));
}

TEST(SimpleBankTest, ChangesAreStoredThenAnnouncedAndAFailedPurchaseDoesNothing) {
    struct Case {
        // Each row gives the amount before, one operation and its argument, then what Purchase
        // returns, the amount afterwards and whether an announcement is due. For example, 20 with
        // 'a' and -50 ends at -30, since only a purchase checks what is affordable, while 100 with
        // 'p' and -5 ends at 105.
        const char* name;
        int64_t start;
        char operation;  // 'a' AddMoney, 'o' OverrideMoney, 'p' Purchase
        int64_t argument;
        bool result;
        int64_t money;
        bool announced;
    } cases[] = {
        {"purchase of everything", 100, 'p', 100, true, 0, true},
        {"purchase beyond the amount", 0, 'p', 1, false, 0, false},
        {"a negative addition goes below zero", 20, 'a', -50, true, -30, true},
        {"a negative cost raises the amount", 100, 'p', -5, true, 105, true},
        {"override", 7, 'o', 5000000000, true, 5000000000, true},
        {"purchase in 64 bits", 5000000000, 'p', 4999999999, true, 1, true},
        {"an addition beyond the range stops at its end", std::numeric_limits<int64_t>::max() - 1, 'a', 5, true,
         std::numeric_limits<int64_t>::max(), true},
        {"a debt beyond the range stops at its end", std::numeric_limits<int64_t>::min() + 1, 'a', -5, true,
         std::numeric_limits<int64_t>::min(), true},
        {"a negative cost on a full bank", std::numeric_limits<int64_t>::max(), 'p', -5, true,
         std::numeric_limits<int64_t>::max(), true},
    };
    for (const Case& c : cases) {
        // A new world with its own empty contents for each row keeps the amount of one case out of
        // the next.
        EconomyTestWorld run;
        SimpleBank& bank = *SimpleBank::Instance();
        // The starting amount is set before the listener is created, so its announcement is not
        // recorded and only the operation under test can fill the lists.
        bank.OverrideMoney(c.start);
        MoneyListener listener;
        // Only Purchase reports a result here; the rows for the other two operations therefore
        // expect true, the value set here.
        bool result = true;
        if (c.operation == 'a') bank.AddMoney(c.argument);
        if (c.operation == 'o') bank.OverrideMoney(c.argument);
        if (c.operation == 'p') result = bank.Purchase(c.argument);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(bank.Money(), c.money) << c.name;
        EXPECT_EQ(ZDCore::Zandrel::GetLong(SimpleBank::MONEY_KEY, -1), c.money) << c.name;
        // The expected list has one amount or none, so a second announcement of the same change
        // fails as well. The refused purchase of 1 with 0 coins leaves both lists empty.
        std::vector<int64_t> expected;
        if (c.announced) expected.push_back(c.money);
        EXPECT_EQ(listener.heard, expected) << c.name;
        EXPECT_EQ(listener.stored, expected) << c.name;  // the store held the amount first
    }
}

TEST(SimpleBankTest, AmountsBeyondTwoToTheFiftyThreeSurviveARestartExactly) {
    constexpr int64_t BIG = 9007199254740993;  // 2^53 + 1: no double holds it
    // The three worlds share these contents, which play the part of the device: what one run
    // flushes is what the next one reads. Each inner block destroys its world before the next is
    // created.
    auto contents = std::make_shared<EconomyTestWorld::Contents>();
    {
        EconomyTestWorld first(contents);
        SimpleBank::Instance()->OverrideMoney(BIG);
        first.Pause(true);  // a flush point
    }
    {
        EconomyTestWorld second(contents);
        EXPECT_EQ(SimpleBank::Instance()->Money(), BIG);
        // BIG plus (max - BIG) is exactly the top of the range, so this is a valid change that
        // would show clearly if it reached the contents. As this run never flushes, the third one
        // must still read BIG.
        SimpleBank::Instance()->AddMoney(std::numeric_limits<int64_t>::max() - BIG);
    }  // never flushed
    EconomyTestWorld third(contents);
    EXPECT_EQ(SimpleBank::Instance()->Money(), BIG);
}

struct ResourceListener {
    ResourceListener() { ResourcesManager::ResourceValueChanged.Subscribe(this, &ResourceListener::Hear); }
    ~ResourceListener() { ResourcesManager::ResourceValueChanged.Unsubscribe(this, &ResourceListener::Hear); }
    // Name and value are kept together in one list, so a test can check the order of changes
    // across several resources.
    void Hear(const std::string& name, int64_t value) { heard.emplace_back(name, value); }
    std::vector<std::pair<std::string, int64_t>> heard;
};

TEST(ResourcesManagerTest, ARegisteredResourceReadsItsStoredTextAndAnnouncesItself) {
    struct Case {
        const char* stored;  // nullptr: no entry
        int64_t amount;
    } cases[] = {{nullptr, 0}, {"", 0}, {"abc", 0}, {"5000000000", 5000000000}, {"-12", -12}};
    for (const Case& c : cases) {
        EconomyTestWorld run;
        // The entry must be in the settings before RegisterResource, which is where the stored
        // text is read. Missing, empty and non-numeric text all give 0, and the key is the
        // resource name after "Resource_".
        if (c.stored) run.World().Settings().SetString("Resource_Gems", c.stored);
        ResourceListener listener;
        ResourcesManager::Instance()->RegisterResource("Gems");
        EXPECT_EQ(ResourcesManager::Instance()->GetResource("Gems"), c.amount) << (c.stored ? c.stored : "(none)");
        // Registering announces exactly once, even when the amount is 0 because nothing usable was
        // stored.
        EXPECT_EQ(listener.heard, (std::vector<std::pair<std::string, int64_t>>{{"Gems", c.amount}}));
    }
}

TEST(ResourcesManagerTest, ChangesAreWrittenAsTextAndSurviveARestart) {
    auto contents = std::make_shared<EconomyTestWorld::Contents>();
    {
        EconomyTestWorld first(contents);
        ResourcesManager& resources = *ResourcesManager::Instance();
        resources.RegisterResource("Gems");
        resources.RegisterResource("Keys");
        // Created after both registrations, so the list checked below holds only the changes and
        // not the two starting announcements.
        ResourceListener listener;
        // Gems go from 0 to 5000000000 and then, after the purchase, to 4000000000. All these
        // amounts are beyond 32 bits, so a narrowing anywhere on the way would show.
        resources.Add("Gems", 5000000000);
        EXPECT_TRUE(resources.Purchase("Gems", 1000000000));
        // Keys stands at 0, so this is refused, and the list below has no entry for it: a failed
        // purchase announces nothing.
        EXPECT_FALSE(resources.Purchase("Keys", 1));
        EXPECT_TRUE(resources.CanAfford("Gems", 4000000000));
        EXPECT_FALSE(resources.CanAfford("Gems", 4000000001));
        resources.OverrideValue("Keys", 9007199254740993);  // 2^53 + 1
        EXPECT_EQ(resources.GetResource("Gems"), 4000000000);
        EXPECT_EQ(first.World().Settings().GetString("Resource_Gems"), "4000000000");
        EXPECT_EQ(first.World().Settings().GetString("Resource_Keys"), "9007199254740993");
        EXPECT_EQ(listener.heard, (std::vector<std::pair<std::string, int64_t>>{
                                      {"Gems", 5000000000}, {"Gems", 4000000000}, {"Keys", 9007199254740993}}));
        // The second world reads only what was flushed to the shared contents; without this call
        // both resources would come back as 0.
        first.Flush();
    }
    EconomyTestWorld second(contents);
    ResourcesManager& resources = *ResourcesManager::Instance();
    EXPECT_FALSE(resources.IsRegistered("Gems"));  // every run registers its resources again
    resources.RegisterResource("Gems");
    resources.RegisterResource("Keys");
    EXPECT_EQ(resources.GetResource("Gems"), 4000000000);
    EXPECT_EQ(resources.GetResource("Keys"), 9007199254740993);
}

TEST(ResourcesManagerTest, AmountsStopAtTheEndsOfTheRange) {
    EconomyTestWorld run;
    ResourcesManager& resources = *ResourcesManager::Instance();
    resources.RegisterResource("Gems");
    resources.OverrideValue("Gems", std::numeric_limits<int64_t>::max() - 1);
    resources.Add("Gems", 10);
    EXPECT_EQ(resources.GetResource("Gems"), std::numeric_limits<int64_t>::max());
    // A negative price adds to the amount. The resource is already at the top, so it stays there
    // instead of wrapping to a negative number, and the purchase still counts as successful.
    EXPECT_TRUE(resources.Purchase("Gems", -10));
    EXPECT_EQ(resources.GetResource("Gems"), std::numeric_limits<int64_t>::max());
    resources.OverrideValue("Gems", std::numeric_limits<int64_t>::min() + 1);
    resources.Add("Gems", -10);
    // Checks the stored text rather than GetResource, so the lowest value, whose magnitude has no
    // positive int64_t counterpart, is also shown to be written correctly.
    EXPECT_EQ(run.World().Settings().GetString("Resource_Gems"), std::to_string(std::numeric_limits<int64_t>::min()));
}

TEST(ResourcesManagerTest, UnknownAndTwiceRegisteredResourcesAreErrorsThatNameThem) {
    EconomyTestWorld run;
    ResourcesManager& resources = *ResourcesManager::Instance();
    resources.RegisterResource("Gems");
    EXPECT_THROW(resources.RegisterResource("Gems"), std::invalid_argument);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        resources.GetResource("gems");  // identifiers are case-sensitive
        ADD_FAILURE() << "found";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("\"gems\" is not a registered resource"), std::string::npos);
    }
    EXPECT_THROW(resources.Add("Keys", 1), std::out_of_range);
    EXPECT_THROW(resources.OverrideValue("Keys", 1), std::out_of_range);
    EXPECT_THROW(resources.Purchase("Keys", 1), std::out_of_range);
    EXPECT_THROW(resources.CanAfford("Keys", 1), std::out_of_range);
    // The refused calls above must not leave an entry behind, or a later registration of Keys
    // would pick it up as a stored amount.
    EXPECT_FALSE(run.World().Settings().HasKey("Resource_Keys"));
}

}  // namespace
