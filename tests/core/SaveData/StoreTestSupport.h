#pragma once

// A World with an in-memory settings store whose committed contents survive "restarts", the
// game's bucket supplier on a scene object, and helpers to read what a flush wrote.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Project/ProjectSaveDataInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Utils/Base64.h"
#include "core/Utils/GzipCodec.h"
#include "core/Utils/JsonSerializer.h"
#include "platform/scene/World.h"
#include "platform/store/MemorySettingsBackend.h"
#include "platform/store/SettingsStore.h"
#include "support/TestWorld.h"

namespace coretest {

// A memory back-end that keeps every batch it was given.
class RecordingBackend : public engine::MemorySettingsBackend {
public:
    using MemorySettingsBackend::MemorySettingsBackend;
    void Commit(const engine::SettingsBatch& batch) override {
        batches.push_back(batch);
        MemorySettingsBackend::Commit(batch);
    }
    std::vector<engine::SettingsBatch> batches;
};

class StoreTest : public ::testing::Test {
protected:
    using SaveDataManager = ZDCore::SaveData::SaveDataManager;
    using JsonValue = ZDCore::Utils::JsonValue;

    void SetUp() override {
        m_test = std::make_unique<testsupport::TestWorld>(
            testsupport::TestWorldOptions{.engineTypes = false, .rethrowHandlerErrors = false});
        OpenSettings();
        m_project = World().CreateObject("Startup").AddComponent<ProjectSaveDataInterface>();
    }

    void TearDown() override {
        m_manager.reset();
        m_test.reset();
    }

    engine::World& World() { return m_test->World(); }
    testsupport::LogCapture& Log() { return m_test->Log(); }

    // A settings store on what has been committed so far, as a new process would open it.
    void OpenSettings() {
        auto backend = std::make_unique<RecordingBackend>(m_contents);
        m_backend = backend.get();
        World().SetSettings(std::make_unique<engine::SettingsStore>(std::move(backend)));
    }

    engine::SettingsStore& Settings() { return World().Settings(); }

    // A new store with the game's buckets (or the toolkit's only), initialised.
    SaveDataManager& Start(bool withProject = true) {
        m_manager = std::make_unique<SaveDataManager>(Settings());
        m_manager->Initialise(withProject ? m_project : nullptr);
        return *m_manager;
    }

    // What a second process sees: the settings reopened on the committed contents, a new store.
    SaveDataManager& Restart(bool withProject = true) {
        m_manager.reset();
        OpenSettings();
        return Start(withProject);
    }

    // The flush of the game's flush points.
    void Flush() {
        m_manager->SaveToDisk();
        Settings().Flush();
    }

    SaveDataManager& Store() { return *m_manager; }

    // Keys written by the last committed batch.
    std::vector<std::string> LastBatchKeys() const {
        std::vector<std::string> keys;
        if (m_backend->batches.empty()) return keys;
        for (const auto& change : m_backend->batches.back().changes) keys.push_back(change.key);
        return keys;
    }

    // The table inside a stored compressed document, decoded by the store's own codecs.
    std::string PayloadText(const std::string& storageKey) {
        bool success = true;
        JsonValue document = ZDCore::Utils::JsonSerializer::JsonDecode(Settings().GetString(storageKey), success);
        EXPECT_TRUE(success && document.IsObject()) << storageKey;
        if (!document.IsObject()) return "";
        auto bytes = ZDCore::Utils::Base64::Decode(document.AsObject().at("data").AsString());
        std::string error;
        auto text = ZDCore::Utils::GzipCodec::Decompress(bytes.value_or(""), error, ZDCore::SaveData::BucketBase::MAX_TABLE_BYTES);
        EXPECT_TRUE(text.has_value()) << error;
        return text.value_or("");
    }

    // A compressed document holding `tableText` as its payload.
    static std::string CompressedDocument(const std::string& tableText) {
        return "{\"compressed\":true, \"data\":\"" +
               ZDCore::Utils::Base64::Encode(ZDCore::Utils::GzipCodec::Compress(tableText)) +
               "\", \"version\":\"0.0.1.0\"}";
    }

    // Lines at `level` that contain `fragment`.
    int LogCount(engine::LogLevel level, const std::string& fragment) const { return m_test->Log().Count(level, fragment); }

    std::shared_ptr<engine::MemorySettingsBackend::Contents> m_contents =
        std::make_shared<engine::MemorySettingsBackend::Contents>();
    std::unique_ptr<testsupport::TestWorld> m_test;
    RecordingBackend* m_backend = nullptr;
    ProjectSaveDataInterface* m_project = nullptr;
    std::unique_ptr<SaveDataManager> m_manager;
};

}  // namespace coretest
