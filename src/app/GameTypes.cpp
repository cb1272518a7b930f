/*
 * Fills one registry with the types of the game and its toolkit by calling each area's own
 * registration function in turn.
 */
#include "app/GameTypes.h"

#include "audio/AudioManagerTypes.h"
#include "core/CoreTypes.h"
#include "core/StartupTypes.h"
#include "core/UI/CoreUiTypes.h"
#include "haptics/HapticsTypes.h"
#include "level/LevelTypes.h"
#include "motion/MotionTypes.h"
#include "play/GameplayTypes.h"
#include "play/PlayFlowTypes.h"
#include "progression/ProgressionTypes.h"
#include "ui/CounterWidgetTypes.h"
#include "rewards/RewardsTypes.h"
#include "ui/RankingTypes.h"
#include "ui/UiBehaviourTypes.h"
#include "ui/UiScreenTypes.h"
#include "platform/scene/TypeRegistry.h"

// The registry is filled in place and stays the caller's. Callers register the engine's types on
// it first and build a World or template library on it afterwards. A new area of types needs its
// call added here, or this function leaves it out.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    ZDCore::RegisterCoreTypes(registry);
    ZDCore::RegisterStartupTypes(registry);
    ZDCore::UI::RegisterCoreUiTypes(registry);
    ZDAudio::RegisterAudioManagerTypes(registry);
    ZDHaptics::Haptics::RegisterHapticsTypes(registry);
    RegisterLevelTypes(registry);
    RegisterProgressionTypes(registry);
    RegisterGameplayTypes(registry);
    RegisterPlayFlowTypes(registry);
    RegisterUiScreenTypes(registry);
    RegisterUiBehaviourTypes(registry);
    ZDGameplay::RegisterMotionTypes(registry);
    RegisterCounterWidgetTypes(registry);
    RegisterRewardsTypes(registry);
    RegisterRankingTypes(registry);
}
