/*
 * Binds gameplay component classes to text names in the caller's TypeRegistry, in one straight run
 * of calls without a branch, so each call of the function hands over the same set. The template
 * argument picks the class and the string is the name it goes under, so the two change
 * independently: renaming a class leaves its registered name as it was until the string is edited
 * too. The level, the game manager and the screens are not in this list; RegisterPlayFlowTypes
 * adds those.
 */
#include "play/GameplayTypes.h"

#include "play/effects/BurnMark.h"
#include "play/effects/BurnMarks.h"
#include "play/effects/GameMusic.h"
#include "play/effects/HideWhenLit.h"
#include "play/effects/KnockedDownMark.h"
#include "play/effects/LevelSounds.h"
#include "play/gunpowder/Detonator.h"
#include "play/gunpowder/GrainCatcher.h"
#include "play/gunpowder/Gunpowder.h"
#include "play/gunpowder/GunpowderSpawner.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/Boulder.h"
#include "play/hazards/Cannon.h"
#include "play/hazards/CannonBall.h"
#include "play/hazards/Dynamite.h"
#include "play/hazards/EventPropagator.h"
#include "play/hazards/ExecuteOnTrigger.h"
#include "play/hazards/Fan.h"
#include "play/hazards/FanBlow.h"
#include "play/hazards/Fence.h"
#include "play/hazards/KillMePlease.h"
#include "play/hazards/RadiusDamageCheck.h"
#include "play/hazards/Ragdoll.h"
#include "play/placement/PrefabPainter.h"
#include "play/tutorial/Tutorial.h"
#include "play/tutorial/TutorialCompletionChecker.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    registry.Register<Gunpowder>("Gunpowder");
    registry.Register<GunpowderSpawner>("GunpowderSpawner");
    registry.Register<Detonator>("Detonator");
    registry.Register<GrainCatcher>("GrainCatcher");
    registry.Register<Barrel>("Barrel");
    registry.Register<Dynamite>("Dynamite");
    registry.Register<RadiusDamageCheck>("RadiusDamageCheck");
    registry.Register<Ragdoll>("Ragdoll");
    registry.Register<KnockedDownMark>("KnockedDownMark");
    registry.Register<BurnMark>("BurnMark");
    registry.Register<BurnMarks>("BurnMarks");
    registry.Register<HideWhenLit>("HideWhenLit");
    registry.Register<GameMusic>("GameMusic");
    registry.Register<LevelSounds>("LevelSounds");
    registry.Register<Cannon>("Cannon");
    registry.Register<CannonBall>("CannonBall");
    registry.Register<Fence>("Fence");
    registry.Register<Boulder>("Boulder");
    registry.Register<Fan>("Fan");
    registry.Register<FanBlow>("FanBlow");
    // The registered name leaves out the ZDGameplay namespace, here and for KillMePlease below, so
    // names form one flat set whatever namespace a class lives in.
    registry.Register<ZDGameplay::ExecuteOnTrigger>("ExecuteOnTrigger");
    registry.Register<EventPropagator>("EventPropagator");
    registry.Register<ZDGameplay::KillMePlease>("KillMePlease");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<TutorialCompletionChecker>("TutorialCompletionChecker");
    // PrefabPainter brings enums of its own, which its static function adds just before the class
    // itself is registered.
    PrefabPainter::RegisterEnums(registry);
    registry.Register<PrefabPainter>("PrefabPainter");
}
