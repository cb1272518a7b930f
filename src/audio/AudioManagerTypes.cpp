/*
 * Makes the audio types known to the engine by name; AudioSoundList goes through RegisterAsset
 * because it is a plain data struct, not a component.
 */
#include "audio/AudioManagerTypes.h"

#include "audio/AudioChannel.h"
#include "audio/AudioInterface.h"
#include "core/Audio/AudioSoundList.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDAudio {

void RegisterAudioManagerTypes(engine::TypeRegistry& registry) {
    registry.Register<AudioChannel>("AudioChannel");
    registry.Register<Interface::AudioInterface>("AudioInterface");
    registry.RegisterAsset<AudioSoundList>("AudioSoundList");
}

}  // namespace ZDAudio
