/*
 * Turns the live state of the economy managers into JSON for the World's report. Each public call
 * registers a producer under a fixed section name and reads no manager at that moment. When a
 * producer runs, it looks its managers up in the World afresh, so it keeps no manager pointer that
 * could go stale, only a reference to the World, which must still exist then. A null section means
 * there was no manager to describe, as opposed to one whose counts are zero.
 */
#include "progression/EconomyReport.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"
#include "progression/ExperienceManager.h"
#include "progression/OfflineEarningsPopUp.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace ZDGameplay {

namespace {

using Json = nlohmann::ordered_json;

// A float as the number it was written as (1.1, not 1.100000023841858).
double Readable(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // and no terminator, so one byte is held back for it. For 1.1f the text is "1.1", which strtod
    // turns into the double nearest 1.1; a plain cast would carry the float's rounding error
    // along.
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

void AddOnce(engine::World& world, const char* name, std::function<Json()> producer) {
    // The first producer under a name stays. It also serves a manager that is created later,
    // because it searches the World on each run.
    if (!world.Report().Has(name)) world.Report().Add(name, std::move(producer));
}

Json Bank(engine::World& world) {
    const SimpleBank* bank = world.FindComponent<SimpleBank>(true);
    const ResourcesManager* resources = world.FindComponent<ResourcesManager>(true);
    // One of the two is enough for a section: without a bank the money is null, without a
    // resources manager the amounts are an empty object.
    if (!bank && !resources) return nullptr;
    Json out;
    out["money"] = bank ? Json(bank->Money()) : Json(nullptr);
    Json amounts = Json::object();
    if (resources)
        for (const auto& [id, amount] : resources->Resources()) amounts[id] = amount;
    out["resources"] = amounts;
    return out;
}

Json Upgrades(engine::World& world) {
    const UpgradeManager* manager = world.FindComponent<UpgradeManager>(true);
    if (!manager) return nullptr;
    Json list = Json::array();
    for (const std::string& name : manager->GetUpgradeNames()) {
        const UpgradeData& data = manager->GetUpgradeData(name);
        UpgradeLevelCap cap = data.GetUpgradeLevelCapObject();
        int level = manager->GetLevel(name);
        Json upgrade;
        upgrade["name"] = name;
        upgrade["displayName"] = data.GetName();
        upgrade["level"] = level;
        upgrade["cost"] = manager->GetCost(name, level);
        upgrade["value"] = Readable(manager->GetValue(name, level));
        upgrade["atCap"] = manager->IsAtLevelCap(name);
        upgrade["cap"] = {{"isCapped", cap.isCapped}, {"cappedInternal", cap.cappedInternal}, {"maxLevel", cap.maxLevel}};
        upgrade["costText"] = manager->GetCostFormatted(name, level, "#,##0");
        upgrade["valueText"] = manager->GetValueFormatted(name, level);
        list.push_back(upgrade);
    }
    // Stays null while no offline-earnings upgrade is registered. Within the object, a missing
    // stamp or pop-up is null on its own.
    Json offline = nullptr;
    if (manager->HasOfflineEarnings()) {
        offline = Json::object();
        offline["upgrade"] = manager->GetOfflineEarningsKey();
        std::optional<int64_t> stamp = manager->GetOfflineTimeStamp();
        offline["timeStamp"] = stamp ? Json(*stamp) : Json(nullptr);
        offline["offerShowing"] = OfflineEarningsPopUp::IsShowing();
        const OfflineEarningsPopUp* popup = world.FindComponent<OfflineEarningsPopUp>(true);
        offline["offer"] = popup ? Json{{"amount", popup->Amount()}, {"text", popup->AmountText()}} : Json(nullptr);
    }
    return Json{{"registered", list}, {"offlineEarnings", offline}};
}

Json ExperienceSection(engine::World& world) {
    const ExperienceManager* manager = world.FindComponent<ExperienceManager>(true);
    // GetExperience can answer null, whereas the manager's Level() and similar getters throw when
    // it has no Experience.
    const Experience* xp = manager ? manager->GetExperience() : nullptr;
    if (!xp) return nullptr;
    Json out;
    out["level"] = xp->Level();
    out["xp"] = xp->CurrentXP();
    out["target"] = xp->CurrentXPTarget();
    out["lastTarget"] = xp->LastXPTarget();
    out["maxLevel"] = xp->MaxLevel();
    out["progress"] = Readable(xp->CurrentXPNormalized());
    out["accumulative"] = xp->IsAccumulative();
    return out;
}

Json Scores(engine::World& world) {
    const ScoreManager* manager = world.FindComponent<ScoreManager>(true);
    if (!manager) return nullptr;
    Json out;
    out["placement"] = manager->Placement();
    out["score"] = manager->Score();
    out["bestScore"] = manager->BestScore();
    out["bestSessionScore"] = manager->BestSessionScore();
    // A copy, so that setting the current placement's entry below leaves the manager's own record
    // alone. That entry makes the current placement appear even if the session bests do not list
    // it yet.
    std::map<std::string, int> runBests = manager->SessionBests();
    runBests[manager->Placement()] = manager->BestSessionScore();
    Json byPlacement = Json::object();
    for (const auto& [placement, runBest] : runBests) {
        // The manager's running score belongs to the current placement, so the others show 0. With
        // "a" current at score 30 and "b" holding a run best of 70, "b" is written with score 0
        // and runBest 70.
        bool current = placement == manager->Placement();
        byPlacement[placement] = {{"score", current ? manager->Score() : 0},
                                  {"runBest", runBest},
                                  {"bestEver", manager->GetBestScore(placement)}};
    }
    out["byPlacement"] = byPlacement;
    return out;
}

}  // namespace

void EconomyReport::AddBankSection(engine::World& world) {
    AddOnce(world, "bank", [&world] { return Bank(world); });
}

void EconomyReport::AddUpgradesSection(engine::World& world) {
    AddOnce(world, "upgrades", [&world] { return Upgrades(world); });
}

void EconomyReport::AddExperienceSection(engine::World& world) {
    AddOnce(world, "experience", [&world] { return ExperienceSection(world); });
}

void EconomyReport::AddScoresSection(engine::World& world) {
    AddOnce(world, "scores", [&world] { return Scores(world); });
}

}  // namespace ZDGameplay
