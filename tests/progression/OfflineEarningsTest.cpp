// Offline earnings: the moment of leaving stored at a pause, the time away measured at a resume or
// at start-up, the pop-up's offer in whole minutes capped at two hours, and collecting it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/Events/CoreEvents.h"
#include "core/UI/PopUpBase.h"
#include "core/Zandrel.h"
#include "platform/text/ScopedLocale.h"
#include "progression/EconomyTestWorld.h"
#include "progression/OfflineEarningsPopUp.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::UpgradeManager;

constexpr int64_t START_MS = 1'700'000'000'000;  // the wall clock when the run starts, ms
constexpr const char* STAMP = "while_away_time_stamp";

// An earnings upgrade worth `perMinute` coins a minute at level 0, and `perMinute` + 100 a level
// beyond an internal cap at level 1.
std::shared_ptr<ZDGameplay::UpgradeData> Earnings(float perMinute) {
    auto data = std::make_shared<ZDGameplay::UpgradeData>();
    ZDGameplay::UpgradeValue value;
    value.initialValue = perMinute;
    value.increaseValue = 100;
    data->SetUpgradeValueObject(value);
    data->SetUpgradeLevelCapObject({true, true, 1});
    return data;
}

class OfflineEarningsTest : public ::testing::Test {
protected:
    OfflineEarningsTest() { m_run.World().GetTime().Wall().Set(START_MS); }

    void Start(float perMinute = 10, int level = 0) {
        UpgradeManager::Instance()->RegisterOfflineEarnings("earnings", Earnings(perMinute), level);
        UpgradeManager::Instance()->Configure(false);
    }
    // Leaves for `seconds` and comes back.
    void Away(int64_t seconds) {
        m_run.Pause(true);
        m_run.World().GetTime().Wall().Advance(seconds * 1000);
        m_run.Pause(false);
    }
    OfflineEarningsPopUp* Offer() { return m_run.World().FindComponent<OfflineEarningsPopUp>(); }
    int Stamp() { return ZDCore::Zandrel::GetInt(STAMP, -1); }
    int Now() { return UpgradeManager::StampOf(m_run.World().GetTime().Wall().EpochMills() / 1000); }

    texttest::ScopedLocale m_locale{"en_US.UTF-8"};
    EconomyTestWorld m_run;
};

TEST(OfflineEarningsOfferTest, TheOfferIsWholeMinutesAwayUpToTwoHoursAtTheRoundedRate) {
    texttest::ScopedLocale locale("en_US.UTF-8");
    struct Case {
        int64_t away;  // seconds
        float perMinute;
        int amount;    // -1: no offer
        const char* text;
    } cases[] = {
        {60, 10, -1, ""},
        {61, 10, 10, "10 coins"},
        {119, 10, 10, "10 coins"},
        {120, 10, 20, "20 coins"},
        {1800, 10, 300, "300 coins"},
        {7200, 10, 1200, "1,200 coins"},
        {3 * 3600, 10, 1200, "1,200 coins"},  // capped at two hours
        {1800, 2.5f, 60, "60 coins"},          // 2.5 a minute pays 2
        {1800, 3.5f, 120, "120 coins"},        // 3.5 pays 4
        {-3600, 10, -1, ""},                   // the clock turned back an hour
        {7200, 1e12f, std::numeric_limits<int>::max(), "2,147,483,647 coins"},  // held, not wrapped
    };
    for (const Case& c : cases) {
        EconomyTestWorld run;
        run.World().GetTime().Wall().Set(START_MS);
        UpgradeManager::Instance()->RegisterOfflineEarnings("earnings", Earnings(c.perMinute), 0);
        UpgradeManager::Instance()->Configure(false);
        run.Pause(true);
        run.World().GetTime().Wall().Advance(c.away * 1000);
        run.Pause(false);
        auto* offer = run.World().FindComponent<OfflineEarningsPopUp>();
        if (c.amount < 0) {
            EXPECT_EQ(offer, nullptr) << c.away << " s";
            continue;
        }
        ASSERT_NE(offer, nullptr) << c.away << " s";
        EXPECT_EQ(offer->Amount(), c.amount) << c.away << " s at " << c.perMinute;
        EXPECT_EQ(offer->AmountText(), c.text) << c.away << " s at " << c.perMinute;
        EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    }
}

// The amount is the symbol, then the coins in the format: the shipped pop-up writes "N coins" with
// no symbol; a pop-up that keeps the "$" puts it in front.
TEST(OfflineEarningsOfferTest, TheAmountIsTheSymbolFollowedByTheFormattedCoins) {
    texttest::ScopedLocale locale("en_US.UTF-8");
    EconomyTestWorld run;
    engine::SceneObject& object = run.Instantiate(R"({"name": "Offer", "components": [
        {"type": "OfflineEarningsPopUp", "m_amountUI": "Amount", "m_earnedAmountFormat": "#,##0", "m_symbol": "$"}],
        "children": [{"name": "Amount", "components": [{"type": "RectNode"}, {"type": "Text"}]}]})");
    auto* offer = object.GetComponent<OfflineEarningsPopUp>();
    offer->Configure(7200, 10);
    EXPECT_EQ(offer->AmountText(), "$1,200");
}

TEST_F(OfflineEarningsTest, AFreshInstallationIsOfferedNothingAtStartUpAndTheStampWaitsForAPause) {
    Start();
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Stamp(), -1);
    m_run.Pause(true);
    EXPECT_EQ(Stamp(), static_cast<int>(START_MS / 1000));
}

TEST_F(OfflineEarningsTest, TheEffectiveValueWithItsInternalCapIsTheRate) {
    Start(10, 3);  // level 3, held at the cap's level 1: 110 a minute
    Away(600);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Amount(), 1100);
}

TEST_F(OfflineEarningsTest, TimeAwayBeforeTheStartIsOfferedWhenTheManagerIsConfigured) {
    ZDCore::Zandrel::SetInt(STAMP, static_cast<int>(START_MS / 1000) - 1800);
    Start();
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Amount(), 300);
    EXPECT_EQ(Stamp(), static_cast<int>(START_MS / 1000) - 1800);  // the check does not move the stamp
}

TEST_F(OfflineEarningsTest, WhileAnOfferIsShowingAResumeOffersNothingMore) {
    Start();
    Away(1800);
    Away(7200);
    EXPECT_EQ(ZDCore::UI::PopUpBase::NumPopupsActive(), 1);
    EXPECT_EQ(Offer()->Amount(), 300);
    EXPECT_EQ(Stamp(), static_cast<int>(START_MS / 1000) + 1800);  // the second pause moved the stamp
}

TEST_F(OfflineEarningsTest, ContinuePaysTheOfferOnceResetsTheStampAndCloses) {
    Start();
    Away(1800);
    OfflineEarningsPopUp* offer = Offer();
    ASSERT_NE(offer, nullptr);
    engine::Ref<OfflineEarningsPopUp> ref(offer);
    m_run.Frames(20);  // the intro
    offer->OnContinueButtonPressed();
    offer->OnContinueButtonPressed();  // the button is still there during the outro
    EXPECT_EQ(ZDGameplay::SimpleBank::Instance()->Money(), 300);
    EXPECT_EQ(Stamp(), Now());
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    m_run.Frames(20);  // the outro
    EXPECT_FALSE(ref);
    EXPECT_EQ(ZDCore::UI::PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(ZDGameplay::SimpleBank::Instance()->Money(), 300);
}

TEST_F(OfflineEarningsTest, AnOfferClosedWithTheBackButtonLeavesLaterOffersPossible) {
    Start();
    Away(1800);
    m_run.Frames(20);
    ZDCore::Events::CoreEvents::SendSystemBackPressedEvent();
    m_run.Frames(20);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(ZDGameplay::SimpleBank::Instance()->Money(), 0);
    Away(600);  // measured from the last pause
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->Amount(), 100);
}

TEST_F(OfflineEarningsTest, NothingIsTimedBeforeConfigure) {
    UpgradeManager::Instance()->RegisterOfflineEarnings("earnings", Earnings(10), 0);
    m_run.Pause(true);
    EXPECT_EQ(Stamp(), -1);
}

TEST_F(OfflineEarningsTest, NothingIsTimedWithoutAnEarningsUpgrade) {
    ZDCore::Zandrel::SetInt(STAMP, static_cast<int>(START_MS / 1000) - 1800);
    UpgradeManager::Instance()->Register("plain", Earnings(10), 0);
    UpgradeManager::Instance()->Configure(false);
    Away(1800);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(Stamp(), static_cast<int>(START_MS / 1000) - 1800);
}

// Turning the clock back and forth pays nothing twice: time away only counts past the latest
// stamp ever stored, since the stamp never moves back.
TEST_F(OfflineEarningsTest, TurningTheClockBackAndForthPaysTheSameHoursOnce) {
    Start();
    engine::WallClock& clock = m_run.World().GetTime().Wall();
    int64_t paid = 0;
    auto collect = [&] {
        if (OfflineEarningsPopUp* offer = Offer()) {
            m_run.Frames(20);
            offer->OnContinueButtonPressed();
            m_run.Frames(20);
        }
        paid = ZDGameplay::SimpleBank::Instance()->Money();
    };
    Away(7200);  // two real hours away
    collect();
    EXPECT_EQ(paid, 1200);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        m_run.Pause(true);
        clock.Advance(-7200 * 1000);  // back two hours ...
        m_run.Pause(false);
        collect();
        m_run.Pause(true);
        clock.Advance(7200 * 1000);   // ... and forward to where it was
        m_run.Pause(false);
        collect();
        EXPECT_EQ(paid, 1200) << "the same two hours paid again";
        EXPECT_EQ(Stamp(), Now()) << "the stamp stays at the latest time stored";
    }
    Away(600);  // time that really passes still counts
    collect();
    EXPECT_EQ(paid, 1300);
}

// The stamp keeps its 32-bit int: a player who leaves before 2038-01-19 03:14:07 UTC and comes
// back after is paid for the time away, and every stamp stored before then is the int it was.
TEST(OfflineEarningsClockTest, TheStampLastsPast2038WithoutChangingWhatIsStored) {
    struct Case {
        const char* name;
        int64_t leaveSeconds;
        int64_t awaySeconds;
        int stored;   // the stamp as stored when leaving
        int amount;   // -1: no offer
    } cases[] = {
        {"in 2023", 1'700'000'000, 1800, 1'700'000'000, 300},
        {"just before 2038, back after", 2'147'483'000, 1800, 2'147'483'000, 300},
        {"after 2038", 2'200'000'000, 7200, static_cast<int>(2'200'000'000 - 4'294'967'296), 1200},
        {"in 2100, for three hours", 4'102'444'800, 3 * 3600, static_cast<int>(4'102'444'800 - 4'294'967'296), 1200},
        {"away for 60 s across 2038", 2'147'483'620, 60, 2'147'483'620, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyTestWorld run;
        run.World().GetTime().Wall().Set(c.leaveSeconds * 1000);
        UpgradeManager::Instance()->RegisterOfflineEarnings("earnings", Earnings(10), 0);
        UpgradeManager::Instance()->Configure(false);
        run.Pause(true);
        EXPECT_EQ(ZDCore::Zandrel::GetInt(STAMP, -1), c.stored);
        EXPECT_EQ(UpgradeManager::Instance()->GetOfflineTimeStamp(), c.leaveSeconds);
        run.World().GetTime().Wall().Advance(c.awaySeconds * 1000);
        run.Pause(false);
        auto* offer = run.World().FindComponent<OfflineEarningsPopUp>();
        if (c.amount < 0) {
            EXPECT_EQ(offer, nullptr);
            continue;
        }
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->Amount(), c.amount);
    }
}

TEST_F(OfflineEarningsTest, QuittingStoresTheMomentOfLeavingToo) {
    Start();
    m_run.World().GetTime().Wall().Advance(5000);
    m_run.World().Application().RaiseQuit();
    EXPECT_EQ(Stamp(), static_cast<int>(START_MS / 1000) + 5);
}

}  // namespace
