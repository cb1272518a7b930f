/*
 * Picks one of two music tracks by the chunk scene names of the current level and starts it on the
 * music channel. OnUpdate asks LevelIsBlast each frame until it gets an answer, then decides once
 * and hands the track to Play, which leaves a loop alone if it is already running.
 */
#include "play/effects/GameMusic.h"

#include "audio/AudioManager.h"
#include "audio/AudioManagerAccess.h"
#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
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
    // No entry or an empty one means not known yet, which differs from false: OnUpdate then tries
    // again next frame.
    if (level == requested.end() || level->second.empty()) return std::nullopt;
    // A search from position 0 matches only at the start: with the prefix "B", "B01" counts and
    // "AB1" does not. An empty prefix would match every name, so it is ruled out.
    for (const std::string& scene : level->second)
        if (!m_blastScenePrefix.empty() && scene.rfind(m_blastScenePrefix, 0) == 0) return true;
    return false;
}

void GameMusic::OnUpdate() {
    if (m_decided) return;
    const std::optional<bool> blast = LevelIsBlast();
    if (!blast) return;
    // Set before playing, so the decision stands even when there is no sound list and nothing
    // starts.
    m_decided = true;
    if (*blast) return Play(m_blastMusic);
    if (std::shared_ptr<ZDAudio::AudioSoundList> sounds = ZDCore::Umbrella::Instance().Audio().GetAudioSoundList())
        Play(sounds->MusicMain);
}

void GameMusic::Play(const ZDAudio::AudioClipReference& track) const {
    using Audio = ZDCore::Umbrella::AudioAccess;
    Audio& audio = ZDCore::Umbrella::Instance().Audio();
    // The audio manager tells what its music channel plays (before the start-up there is none).
    if (const auto* managed = dynamic_cast<const ZDAudio::AudioManagerAccess*>(&audio)) {
        const ZDAudio::AudioManager& manager = managed->GetManager();
        if (manager.ChannelCount() > Audio::CHANNEL_MUSIC) {
            const engine::AudioSource& source = manager.GetAudioSourceForChannel(Audio::CHANNEL_MUSIC);
            if (source.IsPlaying() && source.Clip() == track.audioClip) return;  // the same loop plays on
        }
    }
    audio.PlayMusic(track, 0, true, true, {}, Audio::CHANNEL_MUSIC, 1.0f);
}
