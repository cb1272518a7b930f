// A live ranking of 1000 participants with 30 point changes a frame (the cost of the frame, whose
// only work is the one re-sort), and a pool handing out and taking back 1000 copies next to making
// and destroying the same 1000 copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/GameTypes.h"
#include "motion/Pool.h"
#include "platform/EngineTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "ui/RandomAINameManager.h"
#include "ui/RankedPlayer.h"
#include "ui/Ranking.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// `range(0)` participants named from the Latin-only list, points drawn in 0..range(1) (a small
// range means many ties, which the collator then orders by name); each iteration is one frame
// with range(2) point changes (0: the same frame without a sort, the baseline).
void BM_RankingResortFrame(benchmark::State& state) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    engine::World world(registry);
    world.GetLog().SetEchoToStderr(false);
    engine::Random& random = world.GetRandom();
    std::vector<ZDGameplay::RankedPlayer*> players;
    const int count = static_cast<int>(state.range(0));
    const int spread = static_cast<int>(state.range(1));
    const int changes = static_cast<int>(state.range(2));
    RandomAINameManager::ShuffleList(11);
    for (int i = 0; i < count; ++i) {
        auto* p = world.CreateObject("Bot").AddComponent<ZDGameplay::RankedPlayer>();
        p->Init(RandomAINameManager::GetRandomNameRestricted(), i == 0);
        p->SetPoints(random.Range(0, spread + 1));
        players.push_back(p);
    }
    world.Tick(FRAME);  // the first sort of the unsorted list
    int sorts = 0;
    ZDGameplay::Ranking::RankingChanged.Subscribe(&sorts, [&sorts] { ++sorts; });
    for (auto _ : state) {
        for (int i = 0; i < changes; ++i) players[static_cast<size_t>(random.Range(0, count))]->AddPoints(random.Range(1, 4));
        world.Tick(FRAME);
    }
    ZDGameplay::Ranking::RankingChanged.UnsubscribeAll(&sorts);
    if (sorts != (changes > 0 ? static_cast<int>(state.iterations()) : 0)) state.SkipWithError("not one sort a frame");
    state.counters["sortsPerFrame"] = static_cast<double>(sorts) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RankingResortFrame)
    ->Args({1000, 100000, 30})
    ->Args({1000, 20, 30})
    ->Args({1000, 100000, 0})
    ->Unit(benchmark::kMicrosecond);

// A token as the showcase's pool copies it: a rectangle with an image and a child image.
const char* TOKEN = R"({"name": "Coin", "components": [{"type": "RectNode", "sizeDelta": [96, 96]},
  {"type": "Image", "sprite": "Circle", "color": "#F2C230"}],
  "children": [{"name": "Shine", "components": [{"type": "RectNode", "sizeDelta": [40, 40]}, {"type": "Image"}]}]})";

struct PoolWorld {
    PoolWorld() : world(registry) {
        world.GetLog().SetEchoToStderr(false);
        token = world.Templates().CompileText(TOKEN, "token", false);
        idle = &world.CreateObject("Idle").GetTransform();
        tray = &world.CreateObject("Tray").GetTransform();
    }
    struct EngineTypes {
        EngineTypes(engine::TypeRegistry& r) { engine::RegisterEngineTypes(r); }
    };
    engine::TypeRegistry registry;
    EngineTypes types{registry};
    engine::World world;
    std::shared_ptr<const engine::Template> token;
    engine::Transform* idle;
    engine::Transform* tray;
};

void BM_PoolHandOutAndTakeBack(benchmark::State& state) {
    PoolWorld w;
    const int count = static_cast<int>(state.range(0));
    ZDGameplay::Pool<engine::Image> pool(false, w.token, count, w.idle);
    std::vector<engine::Image*> out(static_cast<size_t>(count));
    for (auto _ : state) {
        for (auto& copy : out) copy = pool.GetElement(w.tray, false);
        for (engine::Image* copy : out) pool.ReturnElement(copy);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PoolHandOutAndTakeBack)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same copies made and destroyed each time (the frame that destroys them included).
void BM_CopyAndDestroyWithoutPool(benchmark::State& state) {
    PoolWorld w;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) w.world.Instantiate(*w.token, w.tray);
        for (int i = w.tray->ChildCount() - 1; i >= 0; --i) w.world.Destroy(w.tray->GetChild(i)->GetSceneObject());
        w.world.Tick(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CopyAndDestroyWithoutPool)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
