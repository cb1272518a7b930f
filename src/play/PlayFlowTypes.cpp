/*
 * Binds the level-flow component classes to the string names under which the registry knows them.
 */
#include "play/PlayFlowTypes.h"

#include "play/GameManager.h"
#include "play/Level.h"
#include "play/LevelPause.h"
#include "play/screens/GameOverScreen.h"
#include "play/screens/GameScreen.h"
#include "play/screens/LevelCompleteScreen.h"
#include "play/screens/LevelSelectScreen.h"
#include "play/screens/ScreenTransition.h"
#include "play/screens/StartScreen.h"
#include "platform/scene/TypeRegistry.h"

void RegisterPlayFlowTypes(engine::TypeRegistry& registry) {
    // The string is the lookup key and is independent of the class name: renaming a class can
    // leave it alone, but changing a string breaks scenes and templates that still use the old
    // one.
    registry.Register<GameManager>("GameManager");
    registry.Register<Level>("Level");
    registry.Register<LevelPause>("LevelPause");
    registry.Register<StartScreen>("StartScreen");
    registry.Register<GameScreen>("GameScreen");
    registry.Register<LevelCompleteScreen>("LevelCompleteScreen");
    registry.Register<GameOverScreen>("GameOverScreen");
    registry.Register<LevelSelectScreen>("LevelSelectScreen");
    registry.Register<ScreenTransition>("ScreenTransition");
}
