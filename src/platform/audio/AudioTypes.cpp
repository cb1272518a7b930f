/*
 * Gives the registry the string names for one component type, one asset type and the two values of
 * an enum, all in a single call.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.RegisterAsset<AudioMixer>("AudioMixer");
    registry.RegisterEnum<AudioMixerUpdateMode>(
        "AudioMixerUpdateMode", {{"Normal", AudioMixerUpdateMode::Normal}, {"UnscaledTime", AudioMixerUpdateMode::UnscaledTime}});
}

}  // namespace engine
