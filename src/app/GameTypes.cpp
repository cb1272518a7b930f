#include "app/GameTypes.h"

#include "platform/scene/TypeRegistry.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    (void)registry;
}
