#pragma once

#include <memory>

#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDAudio::Interface {

// On the start-up scene object: hands the audio manager the mixer, the four snapshots and the
// sound list configured in the scene:
//   {"type": "AudioInterface", "m_audioMixer": "Audio/MainMixer",
//    "m_allSnapshot": {"mixer": "Audio/MainMixer", "snapshot": "All"}, ... ,
//    "m_audioSoundList": "Data/AudioSoundList"}
// The snapshots are meant as: all on, all muted, music only, sound effects only.
class AudioInterface : public engine::Component, public AudioManager::IDelegate {
public:
    AudioInterface() { SetReceivesFrameCalls(false); }

    static void Describe(engine::ComponentType<AudioInterface>& type);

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
};

}  // namespace ZDAudio::Interface
