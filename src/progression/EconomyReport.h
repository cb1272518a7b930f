#pragma once

namespace engine {
class World;
}

namespace ZDGameplay {

// The headless report's economy sections, each added by its manager when it starts and read from
// the manager found in the World when the report is written (a section whose manager is gone
// reads null):
//   bank        {"money": coins, "resources": {id: amount}} (the bank and the resources manager)
//   upgrades    {"registered": [{"name", "displayName", "level", "cost", "value", "atCap",
//               "cap": {"isCapped", "cappedInternal", "maxLevel"}, "costText", "valueText"}],
//               "offlineEarnings": {"upgrade", "timeStamp", "offerShowing", "offer": the pop-up's
//               {"amount", "text"} or null}}; texts as an upgrade button writes them ("#,##0" costs)
//   experience  {"level", "xp", "target", "lastTarget", "maxLevel", "progress", "accumulative"}
//   scores      {"placement", "score", "bestScore", "bestSessionScore",
//               "byPlacement": {placement: {"score", "runBest", "bestEver"}}}
// Amounts are JSON integers, exact to 64 bits.
class EconomyReport {
public:
    static void AddBankSection(engine::World& world);
    static void AddUpgradesSection(engine::World& world);
    static void AddExperienceSection(engine::World& world);
    static void AddScoresSection(engine::World& world);
};

}  // namespace ZDGameplay
