#include "platform/EngineTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    (void)registry;
    RegisterAudioTypes(registry);
}

}  // namespace engine
