#include "progression/GameProgressManager.h"

#include <limits>
#include <optional>
#include <string>

#include "core/CoreAccess.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

namespace {
// A counter never wraps round: the largest int stays.
int Incremented(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
}  // namespace

int GameProgressManager::CurrentLevel() { return Instance()->m_currentLevel; }

int GameProgressManager::CurrentStage() { return Instance()->m_currentStage; }

namespace {
// The level a run was told to start on, kept by the World until the counter starts.
struct RunStartLevel {
    std::optional<int> level;
};
}  // namespace

void GameProgressManager::StartRunAt(engine::World& world, int level) {
    world.Services().Get<RunStartLevel>().level = level;
}

void GameProgressManager::Init() {
    m_currentLevel = LoadCounter(LEVEL_KEY, "level index");
    m_currentStage = LoadCounter(STAGE_KEY, "stage");
    std::optional<int>& start = GetWorld().Services().Get<RunStartLevel>().level;
    if (start) m_currentLevel = *start;
    start.reset();
}

int GameProgressManager::LoadCounter(const char* key, const char* what) {
    // The store itself, not the facade: the facade reads an unreadable value as its default, and
    // this counter plays on from what the value holds.
    const ZDCore::SaveData::SaveDataManager* store = ZDCore::Umbrella::Instance().Core().GetSaveDataManager();
    if (!store) return ZDCore::Zandrel::GetInt(key, 0);  // before the start-up: the core's stand-in answers
    try {
        int value = store->GetInt(key, "", 0);
        if (value >= 0) return value;
        ZDCore::SaveData::StoreTypeError below(key, "a counter from 0 up", ZDCore::Utils::JsonValue::Int(value),
                                              store->GetBucketForKey(key)->GetBucketKey());
        store->ReportUnreadable(below, std::string(what) + " 0 is played");
    } catch (const ZDCore::SaveData::StoreTypeError& e) {
        int safe = e.FoundWholeWithin(0, std::numeric_limits<int>::max()).value_or(0);
        store->ReportUnreadable(e, std::string(what) + " " + std::to_string(safe) + " is played");
        return safe;
    }
    return 0;
}

bool GameProgressManager::CompleteStage(int levelSize, int /*score*/) {
    m_currentStage = Incremented(m_currentStage);
    ZDCore::Zandrel::SetInt(STAGE_KEY, m_currentStage);
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        LevelCompletedInternal();
        return true;
    }
    return false;
}

void GameProgressManager::LevelCompletedInternal() {
    OverrideStage(0);
    m_currentLevel = Incremented(m_currentLevel);
    ZDCore::Zandrel::SetInt(LEVEL_KEY, m_currentLevel);
    SendLevelCompletedEvent();
}

void GameProgressManager::OverrideLevel(int level) {
    m_currentLevel = level;
    ZDCore::Zandrel::SetInt(LEVEL_KEY, m_currentLevel);
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
    ZDCore::Zandrel::SetInt(STAGE_KEY, m_currentStage);
}

}  // namespace ZDGameplay
