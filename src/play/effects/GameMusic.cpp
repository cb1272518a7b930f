#include "play/effects/GameMusic.h"

#include "audio/AudioAccess.h"
#include "audio/AudioSoundList.h"
#include "core/Umbrella.h"

void GameMusic::OnCreate() {
    ZDCore::Umbrella::AudioAccess* audio = ZDCore::Umbrella::Instance().Audio();
    if (!audio) return;  // no audio service (a test world without start-up): nothing to play
    std::shared_ptr<ZDAudio::AudioSoundList> sounds = audio->GetAudioSoundList();
    if (!sounds) return;
    audio->PlayMusic(sounds->MusicMain, 0, false, true, {}, ZDAudio::AudioManager::CHANNEL_MUSIC, 1.0f);
}
