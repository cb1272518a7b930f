/*
 * Routes each sound request to a mixer channel or, when the number names no live channel, to a
 * one-off clip at the world origin. Initialise must run first: it stores the delegate, builds the
 * channels, then loads the two switches and applies the snapshot they select. Muting works through
 * mixer snapshots alone, so sounds keep running silently and the advertising hooks can restore the
 * state from the switches. Later uses of the delegate go through a check that it still exists.
 */
#include "audio/AudioManager.h"

#include <stdexcept>

#include "core/Audio/AudioSoundList.h"
#include "core/CoreAccess.h"
#include "core/Umbrella.h"
#include "core/Utils/CoroutineHelper.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDAudio {

namespace {
// These strings are the keys in the player's store; after a rename the saved choice would no
// longer be found and the switch would read as on.
const char* KEY_MUSIC_ENABLED = "MUSIC_ENABLED";
const char* KEY_SFX_ENABLED = "SFX_ENABLED";

ZDCore::Umbrella::CoreAccess& Store() { return ZDCore::Umbrella::Instance().Core(); }

std::string ChannelName(const std::string& group, int index) {
    return group + " Channel (" + std::to_string(index) + ")";
}
}  // namespace

AudioManager::AudioManager() : m_soundLog(std::make_shared<SoundLog>()) {}

void AudioManager::Initialise(IDelegate* del) {
    m_delegate = del;
    // Null when there is no delegate or it is not an engine object; no lifeline is kept then, and
    // Delegate() hands out the stored pointer unchecked.
    auto* object = dynamic_cast<engine::Object*>(del);
    m_delegateLife = object ? object->GetLifeline() : nullptr;
    // Comes before the null check so that the sound log is reported even without a delegate, but
    // after m_delegate is set, because the mixer section reads it.
    AddReportSection();
    if (!del) return;
    if (std::shared_ptr<engine::AudioMixer> mixer = del->GetAudioMixer())
        BuildChannels(*mixer);
    else
        engine::Log::Error("audio: the audio interface has no mixer; every sound plays at the world origin");
    m_musicEnabled = Store().GetBool(KEY_MUSIC_ENABLED, true);
    m_sfxEnabled = Store().GetBool(KEY_SFX_ENABLED, true);
    ApplySnapshot();
}

void AudioManager::BuildChannels(engine::AudioMixer& mixer) {
    engine::World& world = engine::World::Current();
    std::vector<engine::AudioMixerGroup> groups = mixer.FindMatchingGroups("");
    // The position in this list is the channel number callers use, so the mixer's group order must
    // match the CHANNEL_ constants.
    for (size_t i = 0; i < groups.size(); ++i) {
        engine::SceneObject& object = world.CreateObject(ChannelName(groups[i].Name(), static_cast<int>(i)));
        AudioChannel* channel = object.AddComponent<AudioChannel>();
        // Without this a scene change would destroy the channel objects, and later sounds would
        // fall back to the world origin.
        world.KeepAcrossSceneLoads(object);
        channel->Init(groups[i]);
        m_channels.emplace_back(channel);
    }
    std::vector<std::string> paths;
    for (const auto& c : m_channels) paths.push_back(c->GetSceneObject().Path());
    m_soundLog->SetChannelObjects(std::move(paths));
}

// "sounds", and "mixer": the mixer's snapshot now (what the switches chose) and each group's
// volume in decibels, so a run shows what would be heard.
void AudioManager::AddReportSection() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    // The lambda holds the log itself rather than this manager, so the section still works after
    // the manager is gone.
    world->Report().Add("sounds", [log = m_soundLog] { return log->ToJson(); });
    std::shared_ptr<engine::AudioMixer> mixer = m_delegate ? m_delegate->GetAudioMixer() : nullptr;
    if (!mixer) return;
    world->Report().Add("mixer", [mixer] {
        nlohmann::ordered_json out;
        const int snapshot = mixer->CurrentSnapshot();
        out["snapshot"] = snapshot >= 0 ? mixer->SnapshotName(snapshot) : "";
        nlohmann::ordered_json volumes = nlohmann::ordered_json::object();
        for (int g = 0; g < mixer->GroupCount(); ++g) volumes[mixer->GroupName(g)] = mixer->GroupVolume(g);
        out["volumes"] = volumes;
        return out;
    });
}

// Answers null once a delegate with a lifeline has died, so callers must test the result each
// time.
AudioManager::IDelegate* AudioManager::Delegate() const {
    if (m_delegateLife && !m_delegateLife->alive) return nullptr;
    return m_delegate;
}

std::shared_ptr<AudioSoundList> AudioManager::GetAudioSoundList() const {
    IDelegate* del = Delegate();
    return del ? del->GetAudioSoundList() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Switches

void AudioManager::SetMusicEnabled(bool enabled) {
    // Set before ApplySnapshot, which reads both switches to choose the snapshot.
    m_musicEnabled = enabled;
    ApplySnapshot();
    StoreSwitches();
}

void AudioManager::SetSFXEnabled(bool enabled) {
    m_sfxEnabled = enabled;
    ApplySnapshot();
    StoreSwitches();
}

void AudioManager::StoreSwitches() {
    Store().SetBool(KEY_MUSIC_ENABLED, m_musicEnabled);
    Store().SetBool(KEY_SFX_ENABLED, m_sfxEnabled);
}

void AudioManager::ApplySnapshot() {
    IDelegate* del = Delegate();
    if (!del) return;
    if (m_musicEnabled && m_sfxEnabled)
        TransitionTo(del->GetAllSnapshot(), "all");
    else if (m_musicEnabled)
        TransitionTo(del->GetMusicSnapshot(), "music");
    else if (m_sfxEnabled)
        TransitionTo(del->GetSFXSnapshot(), "sound-effects");
    else
        TransitionTo(del->GetNoneSnapshot(), "none");
}

// A missing snapshot is logged and leaves the mixer as it was; otherwise the change takes zero
// seconds.
void AudioManager::TransitionTo(const engine::AudioMixerSnapshot& snapshot, const char* which) {
    if (!snapshot) {
        engine::Log::Error(std::string("audio: the audio interface has no ") + which + " snapshot");
        return;
    }
    snapshot.TransitionTo(0.0f);
}

void AudioManager::MuteForAds() {
    // Leaves both switches untouched, which is why ApplySnapshot alone can undo the mute.
    if (IDelegate* del = Delegate()) TransitionTo(del->GetNoneSnapshot(), "none");
}

void AudioManager::HandleAdStartedShow() { MuteForAds(); }

void AudioManager::HandleAdShown(const std::string& /*placement*/) { ApplySnapshot(); }

void AudioManager::HandleAdFailedShow() { ApplySnapshot(); }

// ---------------------------------------------------------------------------------------------
// Playing

bool AudioManager::IsChannel(int channel) const {
    // The range test comes first, so -1 never reaches the index. A channel whose object was
    // destroyed counts as no channel.
    return channel >= 0 && channel < ChannelCount() && m_channels[static_cast<size_t>(channel)];
}

AudioChannel& AudioManager::GetChannel(int channel) const {
    if (channel < 0 || channel >= ChannelCount())
        throw std::out_of_range("audio: no channel " + std::to_string(channel) + " (there are " +
                                std::to_string(ChannelCount()) + ")");
    AudioChannel* c = m_channels[static_cast<size_t>(channel)].Get();
    if (!c) throw std::logic_error("audio: channel " + std::to_string(channel) + " has been destroyed");
    return *c;
}

engine::AudioSource& AudioManager::GetAudioSourceForChannel(int channel) const {
    engine::AudioSource* source = GetChannel(channel).GetAudioSource();
    if (!source) throw std::logic_error("audio: channel " + std::to_string(channel) + " has no audio source");
    return *source;
}

void AudioManager::Play(const AudioClipReference& clipRef, int channel, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    if (!IsChannel(channel)) {
        // Only the clip goes along: delay, looping, pitch and callback apply to channels alone.
        PlayClipAtPoint(clipRef, engine::Vector3{});
        return;
    }
    GetChannel(channel).Play(clipRef, delay, force, looping, std::move(callback), pitch);
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, int channel, float volume, float pitch) {
    if (!IsChannel(channel)) {
        PlayClipAtPoint(clip, engine::Vector3{});
        return;
    }
    GetChannel(channel).PlayOneShot(clip, volume, pitch);
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, const engine::Vector3& position) {
    if (!clip.audioClip) return;
    engine::AudioSource::PlayClipAtPoint(clip.audioClip, position, 1.0f);
}

void AudioManager::Stop(int channel) {
    if (IsChannel(channel)) GetChannel(channel).Stop();
}

void AudioManager::SetLooping(int channel, bool looping) { GetChannel(channel).SetLooping(looping); }

void AudioManager::PauseChannel(int channel, float time) { GetChannel(channel).Pause(time); }

void AudioManager::UnpauseChannel(int channel, float time) { GetChannel(channel).Unpause(time); }

void AudioManager::SetChannelVolumeInTime(int channel, float volume, float time) {
    engine::AudioSource& source = GetAudioSourceForChannel(channel);
    if (time <= 0.0f) {
        source.SetVolume(volume);
        return;
    }
    ZDCore::Utils::CoroutineHelper* helper = ZDCore::Utils::CoroutineHelper::Instance();
    if (!helper) return;  // quitting: nothing will be heard any more
    // Passes a Ref, not a plain reference, since the source may be destroyed while the fade is
    // still running.
    helper->Run(FadeVolume(engine::Ref<engine::AudioSource>(&source), volume, time));
}

engine::Routine AudioManager::FadeVolume(engine::Ref<engine::AudioSource> source, float volume, float time) {
    float start = source->Volume();
    float timer = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        // Checked after every wait, before the source is touched again.
        if (!source) co_return;
        timer += engine::World::Current().GetTime().DeltaTime();
        // Capped at 1 so a long last frame cannot overshoot. From volume 1 to 0.2 over 2 seconds,
        // 0.5 seconds in gives t = 0.25 and a volume of 0.8.
        float t = timer >= time ? 1.0f : timer / time;
        source->SetVolume(start + (volume - start) * t);
        if (timer >= time) break;
    }
    source->SetVolume(volume);
}

}  // namespace ZDAudio
