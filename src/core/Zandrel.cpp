#include "core/Zandrel.h"

#include "audio/AudioAccess.h"
#include "haptics/HapticsAccess.h"

#include <stdexcept>
#include <utility>

namespace ZDCore {

Umbrella::CoreAccess& Zandrel::Core(const char* member) {
    Umbrella::CoreAccess* core = Umbrella::Instance().Core();
    if (!core)
        throw std::logic_error(std::string("Zandrel::") + member +
                               ": the core access object does not exist yet (the start-up has not run)");
    return *core;
}

Umbrella::AudioAccess& Zandrel::Audio(const char* member) {
    Umbrella::AudioAccess* audio = Umbrella::Instance().Audio();
    if (!audio)
        throw std::logic_error(std::string("Zandrel::") + member +
                               ": the audio access object does not exist yet (the start-up has not run)");
    return *audio;
}

Umbrella::HapticsAccess& Zandrel::Haptics(const char* member) {
    Umbrella::HapticsAccess* haptics = Umbrella::Instance().Haptics();
    if (!haptics)
        throw std::logic_error(std::string("Zandrel::") + member +
                               ": the haptics access object does not exist yet (the start-up has not run)");
    return *haptics;
}

int Zandrel::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return Core("GetInt").GetInt(bucketKey, defaultValue, subKey);
}

void Zandrel::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Core("SetInt").SetInt(bucketKey, value, subKey);
}

int Zandrel::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment) {
    Umbrella::CoreAccess& core = Core("IncrementAndSetInt");
    int sum = core.GetInt(bucketKey, 0, subKey) + increment;
    core.SetInt(bucketKey, sum, subKey);
    return sum;
}

float Zandrel::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    return Core("GetFloat").GetFloat(bucketKey, defaultValue, subKey);
}

void Zandrel::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    Core("SetFloat").SetFloat(bucketKey, value, subKey);
}

bool Zandrel::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    return Core("GetBool").GetBool(bucketKey, defaultValue, subKey);
}

void Zandrel::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Core("SetBool").SetBool(bucketKey, value, subKey);
}

int64_t Zandrel::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) {
    return Core("GetLong").GetLong(bucketKey, defaultValue, subKey);
}

void Zandrel::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    Core("SetLong").SetLong(bucketKey, value, subKey);
}

std::string Zandrel::GetString(const std::string& bucketKey, const std::string& defaultValue,
                               const std::string& subKey) {
    return Core("GetString").GetString(bucketKey, defaultValue, subKey);
}

void Zandrel::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    Core("SetString").SetString(bucketKey, value, subKey);
}

bool Zandrel::HasKey(const std::string& bucketKey, const std::string& subKey) {
    return Core("HasKey").HasKey(bucketKey, subKey);
}

void Zandrel::Save() { Core("Save").SaveBucketData(); }

void Zandrel::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    Core("ShowPopUpInfo").ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Zandrel::CheckCanPlay() { return Core("CheckCanPlay").CheckForConnectionToPlay(); }

bool Zandrel::IsInAirplaneMode() { return Core("IsInAirplaneMode").IsAirplaneMode(); }

void Zandrel::PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                      std::function<void()> callback, int channel, float pitch) {
    Audio("PlaySFX").PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Zandrel::PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, int channel, float pitch) {
    Audio("PlayMusic").PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Zandrel::PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    Audio("PlayOneShotSFX").PlayOneShotSFX(clip, volume, channel, pitch);
}

void Zandrel::StopSFX(int channel) { Audio("StopSFX").Stop(channel); }

void Zandrel::SetChannelVolume(int channel, float volume) { Audio("SetChannelVolume").SetChannelVolume(channel, volume); }

void Zandrel::SetChannelVolumeInTime(int channel, float volume, float time) {
    Audio("SetChannelVolumeInTime").SetChannelVolumeInTime(channel, volume, time);
}

void Zandrel::TriggerHaptics(ZDHaptics::Haptics::HapticsManager::HapticType type) {
    Haptics("TriggerHaptics").Trigger(type);
}

}  // namespace ZDCore
