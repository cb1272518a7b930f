#include "progression/ProgressionTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/GameProgressManager.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDGameplay::GameProgressManager>("GameProgressManager");
}
