#include "play/effects/GameMusic.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"

void GameMusic::OnCreate() {
    ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
    std::shared_ptr<ZDAudio::AudioSoundList> sounds = audio.GetAudioSoundList();
    if (!sounds) return;
    audio.PlayMusic(sounds->MusicMain, 0, false, true, {}, ZDCore::Umbrella::AudioAccess::CHANNEL_MUSIC, 1.0f);
}
