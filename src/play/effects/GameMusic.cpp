#include "play/effects/GameMusic.h"

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/Umbrella.h"
#include "level/ScenarioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "progression/GameProgressManager.h"

void GameMusic::Describe(engine::ComponentType<GameMusic>& type) {
    type.Field("m_blastMusic", &GameMusic::m_blastMusic).Field("m_blastScenePrefix", &GameMusic::m_blastScenePrefix);
}

std::optional<bool> GameMusic::LevelIsBlast() const {
    // Found, not made: a world without level assembly has no level to choose for.
    const auto* scenarios = GetWorld().FindComponent<ZDGameplay::ScenarioManager>();
    if (!scenarios) return std::nullopt;
    const auto& requested = scenarios->LoadedChunkNames();
    auto level = requested.find(ZDGameplay::GameProgressManager::CurrentLevel());
    if (level == requested.end() || level->second.empty()) return std::nullopt;
    for (const std::string& scene : level->second)
        if (!m_blastScenePrefix.empty() && scene.rfind(m_blastScenePrefix, 0) == 0) return true;
    return false;
}

void GameMusic::OnUpdate() {
    if (m_decided) return;
    const std::optional<bool> blast = LevelIsBlast();
    if (!blast) return;
    m_decided = true;
    ZDCore::Umbrella::AudioAccess* audio = ZDCore::Umbrella::Instance().Audio();
    if (!audio) return;  // no audio service (a test world without start-up): nothing to play
    if (*blast) return Play(m_blastMusic);
    if (std::shared_ptr<ZDAudio::AudioSoundList> sounds = audio->GetAudioSoundList()) Play(sounds->MusicMain);
}

void GameMusic::Play(const ZDAudio::AudioClipReference& track) const {
    ZDCore::Umbrella::AudioAccess* audio = ZDCore::Umbrella::Instance().Audio();
    ZDAudio::AudioManager& manager = audio->GetManager();
    if (manager.ChannelCount() > ZDAudio::AudioManager::CHANNEL_MUSIC) {
        const engine::AudioSource& source = manager.GetAudioSourceForChannel(ZDAudio::AudioManager::CHANNEL_MUSIC);
        if (source.IsPlaying() && source.Clip() == track.audioClip) return;  // the same loop plays on
    }
    audio->PlayMusic(track, 0, true, true, {}, ZDAudio::AudioManager::CHANNEL_MUSIC, 1.0f);
}
