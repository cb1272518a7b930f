// Costs of the economy's busiest paths:
//
// CoinCounterAnimation: the coin counter following 1000 changes of the bank's amount, each change
// followed by one frame of 0.03 s (the counter's step): the bank stores and announces the amount,
// the counter retargets, its routine takes a step and rewrites its text. Per iteration: 1000
// changes and 1000 frames of a World that holds the store, the bank and the counter only.
//
// RegisterUpgradesAndCosts: set-up code registering 100 upgrades (each reads its stored level) and
// asking each for its cost at its level and at ten levels ahead, and, with Arg(1), for the
// button's formatted cost text ("#,##0" in "${0}", through ICU). A fresh World and store per
// iteration, made outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/Project/ProjectSaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Umbrella.h"
#include "platform/EngineTypes.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"
#include "platform/ui/Text.h"
#include "ui/CoinWidget.h"

namespace {

constexpr int CHANGES = 1000;
constexpr int UPGRADES = 100;

// A World with the persistent store as the start-up makes it, reachable through Zandrel.
class EconomyWorld {
public:
    EconomyWorld() {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->SetSettings(std::make_unique<engine::SettingsStore>(std::make_unique<engine::MemorySettingsBackend>()));
        auto* buckets = m_world->CreateObject("Store").AddComponent<ProjectSaveDataInterface>();
        m_store = std::make_shared<ZDCore::SaveData::SaveDataManager>(m_world->Settings());
        m_store->Initialise(buckets);
        ZDCore::Umbrella::Instance().InitialiseCoreUmbrella(m_store, nullptr, {}, nullptr, nullptr, nullptr);
    }
    engine::World& World() { return *m_world; }

private:
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::shared_ptr<ZDCore::SaveData::SaveDataManager> m_store;
};

void BM_CoinCounterAnimation(benchmark::State& state) {
    EconomyWorld economy;
    engine::World& world = economy.World();
    auto counter = world.Templates().CompileText(R"({"name": "Coins", "components": [{"type": "RectNode"},
        {"type": "Text"}, {"type": "CoinWidget", "m_currentMoney": ".", "m_currencySuffix": " coins"}]})", "bench", false);
    const engine::Text& text = *world.Instantiate(*counter).GetComponent<engine::Text>();
    world.RunFrames(1, 0.03f);
    ZDGameplay::SimpleBank* bank = ZDGameplay::SimpleBank::Instance();
    int64_t change = 1;
    for (auto _ : state) {
        for (int i = 0; i < CHANGES; ++i) {
            change = (change * 7919 + 13) % 50000;  // a spread of gains and losses
            bank->AddMoney(i % 2 == 0 ? change : -change / 2);
            world.RunFrames(1, 0.03f);
        }
    }
    // The counter must have been counting all along: settled, it shows the amount.
    world.RunFrames(200, 0.03f);
    if (text.GetText() != std::to_string(bank->Money()) + " coins") state.SkipWithError("the counter did not follow the bank");
    state.SetItemsProcessed(state.iterations() * CHANGES);
    state.counters["per_change"] =
        benchmark::Counter(static_cast<double>(CHANGES), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoinCounterAnimation)->Unit(benchmark::kMillisecond);

std::vector<std::shared_ptr<ZDGameplay::UpgradeData>> Assets() {
    std::vector<std::shared_ptr<ZDGameplay::UpgradeData>> assets;
    for (int i = 0; i < UPGRADES; ++i) {
        auto data = std::make_shared<ZDGameplay::UpgradeData>();
        ZDGameplay::UpgradeCost cost;
        cost.initialValue = 100 + i;
        cost.increaseValue = i % 3 == 0 ? 1.15f : 25.0f;
        cost.exponential = i % 3 == 0;
        cost.quadratic = i % 3 == 1;
        data->SetUpgradeCostObject(cost);
        data->SetName("Upgrade " + std::to_string(i));
        assets.push_back(data);
    }
    return assets;
}

// Arg(0): costs only; Arg(1): also the formatted cost texts.
void BM_RegisterUpgradesAndCosts(benchmark::State& state) {
    const auto assets = Assets();
    std::vector<std::string> names;
    for (int i = 0; i < UPGRADES; ++i) names.push_back("upgrade" + std::to_string(i));
    const bool formatted = state.range(0) == 1;
    int64_t sum = 0;
    size_t textBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto economy = std::make_unique<EconomyWorld>();
        ZDGameplay::UpgradeManager* upgrades = ZDGameplay::UpgradeManager::Instance();
        state.ResumeTiming();
        for (int i = 0; i < UPGRADES; ++i) upgrades->Register(names[static_cast<size_t>(i)], assets[static_cast<size_t>(i)], i % 5);
        upgrades->Configure(false);
        for (const std::string& name : names) {
            sum += upgrades->GetCost(name, -1) + upgrades->GetCost(name, upgrades->GetLevel(name) + 10);
            if (formatted) textBytes += upgrades->GetCostFormatted(name, -1, "#,##0").size();
        }
        state.PauseTiming();
        economy.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(textBytes);
    state.SetItemsProcessed(state.iterations() * UPGRADES);
}
BENCHMARK(BM_RegisterUpgradesAndCosts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
