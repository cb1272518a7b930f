/*
 * Binds the scene's audio settings to fields by name, then builds the audio manager over them and
 * returns an access object sharing it.
 */
#include "audio/AudioInterface.h"

#include "audio/AudioManagerAccess.h"

namespace ZDAudio::Interface {

void AudioInterface::Describe(engine::ComponentType<AudioInterface>& type) {
    type.Field("m_audioMixer", &AudioInterface::m_audioMixer)
        .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
        .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
        .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
        .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
        .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
}

std::shared_ptr<ZDCore::Umbrella::AudioAccess> AudioInterface::StartAudio() {
    m_audioManager = std::make_shared<AudioManager>();
    // The manager asks this object for its mixer and snapshots during the call, so the fields must
    // be filled beforehand.
    m_audioManager->Initialise(this);
    return std::make_shared<AudioManagerAccess>(m_audioManager);
}

}  // namespace ZDAudio::Interface
