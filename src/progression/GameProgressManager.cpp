#include "progression/GameProgressManager.h"

#include "core/Zandrel.h"

namespace ZDGameplay {

int GameProgressManager::CurrentLevel() { return Instance()->m_currentLevel; }

int GameProgressManager::CurrentStage() { return Instance()->m_currentStage; }

void GameProgressManager::Init() {
    m_currentLevel = ZDCore::Zandrel::GetInt(LEVEL_KEY, 0);
    m_currentStage = ZDCore::Zandrel::GetInt(STAGE_KEY, 0);
    if (s_runStartLevel) m_currentLevel = *s_runStartLevel;
    s_runStartLevel.reset();
}

bool GameProgressManager::CompleteStage(int levelSize, int /*score*/) {
    ++m_currentStage;
    ZDCore::Zandrel::SetInt(STAGE_KEY, m_currentStage);
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        LevelCompletedInternal();
        return true;
    }
    return false;
}

void GameProgressManager::LevelCompletedInternal() {
    OverrideStage(0);
    ++m_currentLevel;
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
