// The persistent store's flush at a flush point: the gameplay bucket holding 200 values is
// dirty, so its whole table is encoded, gzipped, Base64-encoded and written, then the settings
// store commits it to its SQLite file in one transaction. Budget: under 1 ms (median).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Project/ProjectSaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "ScratchFolder.h"

namespace {

// 200 values under "sample_ley" with sub-keys: ints, floats, longs and short texts in turn.
void FillGameplayBucket(ZDCore::SaveData::SaveDataManager& store) {
    for (int i = 0; i < 200; ++i) {
        std::string sub = std::to_string(i);
        switch (i % 4) {
            case 0: store.SetInt("sample_ley", sub, i * 37); break;
            case 1: store.SetFloat("sample_ley", sub, static_cast<float>(i) * 0.37f); break;
            case 2: store.SetLong("sample_ley", sub, (int64_t{1} << 40) + i); break;
            default: store.SetString("sample_ley", sub, "item_" + sub); break;
        }
    }
}

void BM_FlushGameplayBucketOf200Values(benchmark::State& state) {
    std::string folder = ScratchFolder("fuseline-flush-bench");
    {
        engine::SettingsStore settings = engine::SettingsStore::OpenInDirectory(folder);
        // The delegate is only read by Initialise; a plain instance serves.
        ProjectSaveDataInterface project;
        ZDCore::SaveData::SaveDataManager store(settings);
        store.Initialise(&project);
        FillGameplayBucket(store);
        store.SaveToDisk();
        settings.Flush();
        int round = 0;
        for (auto _ : state) {
            store.SetInt("sample_ley", "0", ++round);  // one change makes the bucket dirty
            store.SaveToDisk();
            settings.Flush();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushGameplayBucketOf200Values)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The store's own share of that flush: encoding, compression and the settings-store write,
// without the SQLite commit and its sync.
void BM_SaveGameplayBucketOf200ValuesWithoutCommit(benchmark::State& state) {
    engine::SettingsStore settings(std::make_unique<engine::MemorySettingsBackend>());
    ProjectSaveDataInterface project;
    ZDCore::SaveData::SaveDataManager store(settings);
    store.Initialise(&project);
    FillGameplayBucket(store);
    int round = 0;
    for (auto _ : state) {
        store.SetInt("sample_ley", "0", ++round);
        store.SaveToDisk();
    }
}
BENCHMARK(BM_SaveGameplayBucketOf200ValuesWithoutCommit)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
