#pragma once

#include <memory>

#include "audio/AudioManager.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Audio/AudioStartup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDAudio::Interface {

// On the start-up scene object, the start-up's m_audioInterface: StartAudio makes the audio
// manager with this component as its delegate, which hands it the mixer, the four snapshots and
// the sound list configured in the scene:
//   {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
//    "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"}, ... ,
//    "m_audioSoundList": "Data/AudioSoundList"}
// The snapshots are meant as: all on, all muted, music only, sound effects only.
class AudioInterface : public ZDCore::AudioStartup, public AudioManager::IDelegate {
public:
    static void Describe(engine::ComponentType<AudioInterface>& type);

    // A new audio manager, initialised with this delegate, and the access object over it.
    std::shared_ptr<ZDCore::Umbrella::AudioAccess> StartAudio() override;
    // The manager StartAudio made, or nullptr.
    const std::shared_ptr<AudioManager>& GetAudioManager() const { return m_audioManager; }

    std::shared_ptr<engine::AudioMixer> GetAudioMixer() override { return m_audioMixer; }
    engine::AudioMixerSnapshot GetAllSnapshot() override { return m_allSnapshot; }
    engine::AudioMixerSnapshot GetNoneSnapshot() override { return m_noneSnapshot; }
    engine::AudioMixerSnapshot GetMusicSnapshot() override { return m_musicSnapshot; }
    engine::AudioMixerSnapshot GetSFXSnapshot() override { return m_sfxSnapshot; }
    std::shared_ptr<AudioSoundList> GetAudioSoundList() override { return m_audioSoundList; }

private:
    std::shared_ptr<engine::AudioMixer> m_audioMixer;
    engine::AudioMixerSnapshot m_allSnapshot;
    engine::AudioMixerSnapshot m_noneSnapshot;
    engine::AudioMixerSnapshot m_musicSnapshot;
    engine::AudioMixerSnapshot m_sfxSnapshot;
    std::shared_ptr<AudioSoundList> m_audioSoundList;
    std::shared_ptr<AudioManager> m_audioManager;
};

}  // namespace ZDAudio::Interface
