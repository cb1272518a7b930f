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
    m_currentLevel = LoadCounter(LEVEL_KEY, "level index", m_levelHold);
    m_currentStage = LoadCounter(STAGE_KEY, "stage", m_stageHold);
    std::optional<int>& start = GetWorld().Services().Get<RunStartLevel>().level;
    if (start) m_currentLevel = *start;
    start.reset();
}

int GameProgressManager::LoadCounter(const char* key, const char* what, ZDCore::SaveData::StoredHold& hold) {
    // The store itself, not the facade: the facade reads an unreadable value as its default, and
    // this counter must know, to keep that value.
    const ZDCore::SaveData::SaveDataManager* store = ZDCore::Umbrella::Instance().Core().GetSaveDataManager();
    if (!store) return ZDCore::Zandrel::GetInt(key, 0);  // before the start-up: the core's stand-in answers
    std::string problem;
    try {
        int value = store->GetInt(key, "", 0);
        if (value >= 0) return value;
        problem.append("store key \"").append(key).append("\" holds ").append(std::to_string(value));
        problem.append(", a ").append(what).append(" below 0");
        hold.Keep(value);
    } catch (const ZDCore::SaveData::StoreTypeError& e) {
        problem = e.what();
        hold.Keep(e.FoundNumber());
    }
    std::string message = "game progress: ";
    message.append(problem).append("; ").append(what);
    message.append(" 0 is played, and the stored value is kept until the game's progress passes it");
    engine::Log::Error(message);
    return 0;
}

void GameProgressManager::StoreCounter(const char* key, int value, ZDCore::SaveData::StoredHold& hold) {
    if (hold.Allows(value)) ZDCore::Zandrel::SetInt(key, value);
}

bool GameProgressManager::CompleteStage(int levelSize, int /*score*/) {
    m_currentStage = Incremented(m_currentStage);
    StoreCounter(STAGE_KEY, m_currentStage, m_stageHold);
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        LevelCompletedInternal();
        return true;
    }
    return false;
}

void GameProgressManager::LevelCompletedInternal() {
    OverrideStage(0);
    m_currentLevel = Incremented(m_currentLevel);
    StoreCounter(LEVEL_KEY, m_currentLevel, m_levelHold);
    SendLevelCompletedEvent();
}

void GameProgressManager::OverrideLevel(int level) {
    m_currentLevel = level;
    m_levelHold.Release();
    ZDCore::Zandrel::SetInt(LEVEL_KEY, m_currentLevel);
}

void GameProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
    m_stageHold.Release();
    ZDCore::Zandrel::SetInt(STAGE_KEY, m_currentStage);
}

}  // namespace ZDGameplay
