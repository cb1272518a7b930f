#include "app/GameTypes.h"

#include "core/CoreTypes.h"
#include "level/LevelTypes.h"
#include "progression/ProgressionTypes.h"
#include "platform/scene/TypeRegistry.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    ZDCore::RegisterCoreTypes(registry);
    RegisterLevelTypes(registry);
    RegisterProgressionTypes(registry);
}
