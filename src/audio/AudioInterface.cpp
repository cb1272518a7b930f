/*
 * Binds the six field names used in the scene data to the members that the getters hand to the
 * audio manager; each string must match its scene key exactly.
 */
#include "audio/AudioInterface.h"

namespace ZDAudio::Interface {

void AudioInterface::Describe(engine::ComponentType<AudioInterface>& type) {
    type.Field("m_audioMixer", &AudioInterface::m_audioMixer)
        .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
        .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
        .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
        .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
        .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
}

}  // namespace ZDAudio::Interface
