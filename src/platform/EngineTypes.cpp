#include "platform/EngineTypes.h"

#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace engine
