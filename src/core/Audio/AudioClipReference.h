#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDAudio {

// A clip as the sound list names it, with a volume factor applied to every playback of it.
// Configured as {"audioClip": "Audio/ButtonPositive", "volume": 1.0}; the clip may be null, and
// then every playback of the reference is silent and runs no callback.
struct AudioClipReference {
    engine::AudioClipRef audioClip;
    float volume = 1.0f;  // multiplies the volume of each playback

    static void Describe(engine::FieldSet<AudioClipReference>& f) {
        f.Field("audioClip", &AudioClipReference::audioClip).Field("volume", &AudioClipReference::volume);
    }
};

}  // namespace ZDAudio
