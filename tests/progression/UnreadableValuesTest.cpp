// Stored economy values the game cannot read (left by damage, another program or an older build):
// each is named on the error log, the text as stored is set aside before anything can write over
// it, play goes on from a safe value, and the next change is saved as usual.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/CoreAccess.h"
#include "core/Zandrel.h"
#include "progression/EconomyTestWorld.h"
#include "progression/ExperienceManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ExperienceManager;
using ZDGameplay::ResourcesManager;
using ZDGameplay::ScoreManager;
using ZDGameplay::SimpleBank;
using ZDGameplay::UpgradeManager;

// Linear cost 100 + 50 a level.
std::shared_ptr<ZDGameplay::UpgradeData> HundredAndFiftyMore() {
    auto data = std::make_shared<ZDGameplay::UpgradeData>();
    ZDGameplay::UpgradeCost cost;
    cost.initialValue = 100;
    cost.increaseValue = 50;
    data->SetUpgradeCostObject(cost);
    return data;
}

// The component is created only when a case reads its value, by which time the damaged entry is
// already in the store. The change step then uses the same instance, so this is called once in a
// run.
ExperienceManager& SavedExperience(EconomyTestWorld& run) {
    run.Instantiate(R"({"name": "Xp", "components": [
        {"type": "Experience", "m_xpData": "Data/Experience/ShowcaseLevels"},
        {"type": "ExperienceManager", "m_saveBetweenBoots": true}]})");
    return *ExperienceManager::Instance();
}

// One damaged value and its whole course over three runs on the same contents. The store step acts
// in the first run, read and change act in the second, and stored is asked in the second and again
// in the third. Since stored is called in a run where nothing has been registered or instantiated,
// it must look at the store itself and not at a manager's state.
struct UnreadableCase {
    const char* name;
    std::function<void(EconomyTestWorld&)> store;   // what the first run leaves (flushed)
    std::function<int64_t(EconomyTestWorld&)> read;  // the value play starts from
    int64_t safe;
    // Matched as a part of the error line, so it needs just enough text to name the key or the
    // value and its type.
    const char* named;                               // part of the error line
    // Values saved through Zandrel share one bucket entry, so the bucket's text is what gets set
    // aside. Gems, XP and the best score are settings entries of their own and are set aside under
    // their own key.
    const char* setAside;                            // the key whose text is set aside
    std::function<void(EconomyTestWorld&)> change;   // one change of play
    std::function<int64_t(EconomyTestWorld&)> stored;  // what the store holds for the value then
    int64_t storedAfter;
};

// The fallback of -1 keeps a missing entry from passing for a stored 0. The unused parameter gives
// the function the signature that the table's stored field expects.
int64_t StoredCoins(EconomyTestWorld&) { return ZDCore::Zandrel::GetLong(SimpleBank::MONEY_KEY, -1); }
int64_t StoredInt(EconomyTestWorld& run, const char* key) { return run.World().Settings().GetInt(key, -1); }

TEST(UnreadableValuesTest, AreNamedSetAsidePlayedFromASafeValueAndSavedNormallyAfter) {
    const std::string bucket = "BUCKET_GAMEPLAYSUBMODULE";
    // The safe value depends on the kind of damage and on the owner. Coins stored as 12.5 fall
    // back to 0, so adding 5 stores 5, but XP stored as 12.5 keeps its whole part 12, so giving 10
    // stores 22. An upgrade level falls back to the level passed to Register: -2 becomes 1 and
    // then rises to 2, while 2147483648, one more than an int can hold, becomes 0 and then rises
    // to 1.
    const UnreadableCase cases[] = {
        {"coins as words", [](auto&) { ZDCore::Zandrel::SetString(SimpleBank::MONEY_KEY, "abc"); },
         [](auto&) { return SimpleBank::Instance()->Money(); }, 0, "store key \"simple_bank_money\" holds string \"abc\"",
         "BUCKET_GAMEPLAYSUBMODULE", [](auto&) { SimpleBank::Instance()->AddMoney(5); }, StoredCoins, 5},
        {"coins as a fraction in text", [](auto&) { ZDCore::Zandrel::SetString(SimpleBank::MONEY_KEY, "12.5"); },
         [](auto&) { return SimpleBank::Instance()->Money(); }, 0, "holds string \"12.5\", not a long",
         "BUCKET_GAMEPLAYSUBMODULE", [](auto&) { SimpleBank::Instance()->AddMoney(5); }, StoredCoins, 5},
        {"coins as a float", [](auto&) { ZDCore::Zandrel::SetFloat(SimpleBank::MONEY_KEY, 12.5f); },
         [](auto&) { return SimpleBank::Instance()->Money(); }, 0, "holds float 12.5, not a long",
         "BUCKET_GAMEPLAYSUBMODULE", [](auto&) { SimpleBank::Instance()->AddMoney(5); }, StoredCoins, 5},
        {"coins as NaN", [](auto&) { ZDCore::Zandrel::SetString(SimpleBank::MONEY_KEY, "NaN"); },
         [](auto&) { return SimpleBank::Instance()->Money(); }, 0, "holds string \"NaN\"", "BUCKET_GAMEPLAYSUBMODULE",
         [](auto&) { SimpleBank::Instance()->AddMoney(5); }, StoredCoins, 5},
        {"gems as words", [](auto& r) { r.World().Settings().SetString("Resource_Gems", "abc"); },
         [](auto&) {
             // Registration comes before the query, and the error expected for this case may come
             // from either call, since the log is checked after both.
             ResourcesManager::Instance()->RegisterResource("Gems");
             return ResourcesManager::Instance()->GetResource("Gems");
         },
         0, "the stored \"Resource_Gems\" holds the text \"abc\"", "Resource_Gems",
         [](auto&) { ResourcesManager::Instance()->Add("Gems", 25); },
         [](auto& r) { return std::stoll(r.World().Settings().GetString("Resource_Gems", "-1")); }, 25},
        {"XP as words", [](auto& r) { r.World().Settings().SetString("current_xp", "abc"); },
         [](auto& r) { return int64_t{SavedExperience(r).CurrentXP()}; }, 0, "the stored \"current_xp\" holds the text \"abc\"",
         "current_xp", [](auto&) { ExperienceManager::Instance()->GiveXP(10); },
         [](auto& r) { return StoredInt(r, "current_xp"); }, 10},
        {"XP as a fraction", [](auto& r) { r.World().Settings().SetFloat("current_xp", 12.5f); },
         [](auto& r) { return int64_t{SavedExperience(r).CurrentXP()}; }, 12, "the stored \"current_xp\" holds the float 12.5",
         "current_xp", [](auto&) { ExperienceManager::Instance()->GiveXP(10); },
         [](auto& r) { return StoredInt(r, "current_xp"); }, 22},
        {"a best score as words", [](auto& r) { r.World().Settings().SetString("bestScoreDetaulf", "eight"); },
         [](auto&) { return int64_t{ScoreManager::Instance()->BestScore()}; }, 0, "the stored \"bestScoreDetaulf\" holds",
         "bestScoreDetaulf",
         [](auto&) {
             // Adding points alone leaves the best untouched. The game has to be closed before 8
             // becomes the best and is stored.
             ScoreManager::Instance()->AddScore(8);
             ScoreManager::Instance()->UpdateScores();
         },
         [](auto& r) { return StoredInt(r, "bestScoreDetaulf"); }, 8},
        {"an upgrade level below 0", [](auto&) { ZDCore::Zandrel::SetInt(UpgradeManager::UPGRADE_LEVEL_KEY, -2, "speed"); },
         [](auto&) {
             // The level 1 given here is the fallback the case expects, which shows that the safe
             // level is not simply 0.
             UpgradeManager::Instance()->Register("speed", HundredAndFiftyMore(), 1);
             return int64_t{UpgradeManager::Instance()->GetLevel("speed")};
         },
         1, "store key \"upgrade_manager_upgradespeed\" holds int -2", "BUCKET_GAMEPLAYSUBMODULE",
         [](auto&) { UpgradeManager::Instance()->Upgrade("speed", false); },
         [](auto&) { return int64_t{ZDCore::Zandrel::GetInt(UpgradeManager::UPGRADE_LEVEL_KEY, -1, "speed")}; }, 2},
        {"an upgrade level beyond 32 bits", [](auto&) { ZDCore::Zandrel::SetLong(UpgradeManager::UPGRADE_LEVEL_KEY, 2147483648, "speed"); },
         [](auto&) {
             UpgradeManager::Instance()->Register("speed", HundredAndFiftyMore(), 0);
             return int64_t{UpgradeManager::Instance()->GetLevel("speed")};
         },
         0, "store key \"upgrade_manager_upgradespeed\" holds", "BUCKET_GAMEPLAYSUBMODULE",
         [](auto&) { UpgradeManager::Instance()->Upgrade("speed", false); },
         [](auto&) { return int64_t{ZDCore::Zandrel::GetInt(UpgradeManager::UPGRADE_LEVEL_KEY, -1, "speed")}; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Owned outside the worlds, so the entries survive each one, like a settings file between
        // runs.
        auto contents = std::make_shared<EconomyTestWorld::Contents>();
        {
            EconomyTestWorld first(contents);
            c.store(first);
            // Without the flush the damaged value would not reach the shared contents, and the
            // next run would find nothing to report.
            first.Flush();
        }
        {
            EconomyTestWorld run(contents);
            // A copy is taken before anything is read, because the save further down replaces the
            // entry. The call to at throws if the first run left nothing under this key, so a
            // wrong key in the table cannot go unnoticed.
            const engine::SettingValue asStored = contents->at(c.setAside);
            EXPECT_EQ(c.read(run), c.safe);
            EXPECT_EQ(run.Log().Count(engine::LogLevel::Error, c.named), 1) << testing::PrintToString(run.Log().Problems());
            // An assertion that ends the test, because the next lines index the first element and
            // must not run on an empty list.
            ASSERT_EQ(run.Asides().size(), 1u);
            EXPECT_EQ(run.Asides()[0].first, c.setAside);
            // Copies set aside are always text. A string entry must match as it is, while an entry
            // of another type, such as the XP float 12.5, is first turned into its text form.
            EXPECT_EQ(engine::SettingValue(run.Asides()[0].second),
                      std::holds_alternative<std::string>(asStored) ? asStored
                                                                    : engine::SettingValue(engine::SettingValueText(asStored)));

            c.change(run);
            run.Frames(1);  // the frame's end stores it
            EXPECT_EQ(c.stored(run), c.storedAfter);
            EXPECT_FALSE(ZDCore::Umbrella::Instance().Core().GetSaveDataManager()->HasUnsavedChanges())
                << "on the device from the end of the frame";
        }
        // No flush was called in the second run, so finding the value here shows that the end of
        // the frame wrote it to the shared contents.
        EconomyTestWorld next(contents);
        EXPECT_EQ(c.stored(next), c.storedAfter) << "on the device";
        // The rewritten entry is readable, so this run has nothing to report. The message after
        // the check is built only on failure, when the list has at least one element for front to
        // return.
        EXPECT_TRUE(next.Log().Problems().empty()) << next.Log().Problems().front();
    }
}

}  // namespace
