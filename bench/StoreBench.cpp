// Costs of the settings store and the JSON serializer on the paths the game takes: a flush at
// pause or quit (a few dozen changed keys, one transaction with one sync), and the list texts the
// persistent store writes for every saved list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/JsonSerializer.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteSettingsBackend.h"
#include "ScratchFolder.h"

namespace {

// Wraps the list in a type with a Describe, the form in which the benchmarks below hand it to the
// serializer. Writing and reading share the one field name, "savedList", so text made by ToJson
// fits FromJson of the same holder.
template <typename T>
struct ListHolder {
    std::vector<T> savedList;
    static void Describe(engine::RecordFields<ListHolder>& f) { f.Field("savedList", &ListHolder::savedList); }
};

// range(0): keys changed before each flush.
void BM_SettingsFlushToSqlite(benchmark::State& state) {
    std::string folder = ScratchFolder("fuseline-bench");
    {
        // The inner block destroys the store before remove_all deletes the folder its files are
        // in.
        engine::SettingsStore store = engine::SettingsStore::OpenInDirectory(folder);
        int round = 0;
        for (auto _ : state) {
            // Adding round gives every key a new text in each iteration: key3 is set to "3", then
            // "4", then "5". With constant values, later flushes would have no changed keys to
            // write.
            for (int i = 0; i < state.range(0); ++i) store.SetString("key" + std::to_string(i), std::to_string(round + i));
            store.Flush();
            ++round;
        }
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsFlushToSqlite)->Arg(1)->Arg(32)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_SettingsOpenSqlite(benchmark::State& state) {
    std::string folder = ScratchFolder("fuseline-bench");
    {
        // Fills the folder once, untimed; the block closes this store before the first timed open.
        engine::SettingsStore store = engine::SettingsStore::OpenInDirectory(folder);
        for (int i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), i);
        store.Flush();
    }
    // The opened store is a temporary that dies at the end of the statement, so each iteration
    // times closing it as well as opening it.
    for (auto _ : state) benchmark::DoNotOptimize(engine::SettingsStore::OpenInDirectory(folder).Entries().size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsOpenSqlite)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

template <typename T>
ListHolder<T> MakeList(int count) {
    ListHolder<T> list;
    for (int i = 0; i < count; ++i) list.savedList.push_back(static_cast<T>(i) * static_cast<T>(0.37));
    return list;
}

template <typename T>
void BM_JsonWriteList(benchmark::State& state) {
    ListHolder<T> list = MakeList<T>(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonSerializer::ToJson(list));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonWriteList<int>)->Arg(1000);
BENCHMARK(BM_JsonWriteList<float>)->Arg(1000);

template <typename T>
void BM_JsonReadList(benchmark::State& state) {
    // The text is built once before the loop, so only parsing and filling the holder are timed.
    std::string text = engine::JsonSerializer::ToJson(MakeList<T>(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonSerializer::FromJson<ListHolder<T>>(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JsonReadList<int>)->Arg(1000);
BENCHMARK(BM_JsonReadList<float>)->Arg(1000);

}  // namespace
