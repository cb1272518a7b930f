/*
 * Passes game code's calls on to the parts Umbrella holds: stored values, the flush, the pop-up
 * and the play checks go to the core access, sound to the audio access and pulses to the haptics
 * access. It keeps no state and looks the part up through Umbrella::Instance() on each call, so a
 * part put in place later by the start-up is reached without re-binding. The setters do not call
 * Save themselves; a caller that wants the flush asks for it.
 */
#include "core/Zandrel.h"

#include <utility>

#include "core/Haptics/HapticsAccess.h"

namespace ZDCore {

int Zandrel::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) {
    return Core().GetInt(bucketKey, defaultValue, subKey);
}

void Zandrel::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    Core().SetInt(bucketKey, value, subKey);
}

// Read and write use the same key pair, and a missing value counts as 0: a stored 5 with increment
// 3 writes and returns 8, a missing key gives 3, and a negative increment counts down. The sum
// must stay within the range of int.
int Zandrel::IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment) {
    Umbrella::CoreAccess& core = Core();
    int sum = core.GetInt(bucketKey, 0, subKey) + increment;
    core.SetInt(bucketKey, sum, subKey);
    return sum;
}

float Zandrel::GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey) {
    return Core().GetFloat(bucketKey, defaultValue, subKey);
}

void Zandrel::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    Core().SetFloat(bucketKey, value, subKey);
}

bool Zandrel::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) {
    return Core().GetBool(bucketKey, defaultValue, subKey);
}

void Zandrel::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    Core().SetBool(bucketKey, value, subKey);
}

int64_t Zandrel::GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey) {
    return Core().GetLong(bucketKey, defaultValue, subKey);
}

void Zandrel::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    Core().SetLong(bucketKey, value, subKey);
}

std::string Zandrel::GetString(const std::string& bucketKey, const std::string& defaultValue,
                               const std::string& subKey) {
    return Core().GetString(bucketKey, defaultValue, subKey);
}

void Zandrel::SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey) {
    Core().SetString(bucketKey, value, subKey);
}

bool Zandrel::HasKey(const std::string& bucketKey, const std::string& subKey) {
    return Core().HasKey(bucketKey, subKey);
}

void Zandrel::Save() { Core().SaveBucketData(); }

// The callback arrives by value and is moved on, so its captures are not copied again here.
void Zandrel::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    Core().ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}

bool Zandrel::CheckCanPlay() { return Core().CheckForConnectionToPlay(); }

bool Zandrel::IsInAirplaneMode() { return Core().IsAirplaneMode(); }

void Zandrel::PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                      std::function<void()> callback, int channel, float pitch) {
    Umbrella::Instance().Audio().PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Zandrel::PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, int channel, float pitch) {
    Umbrella::Instance().Audio().PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Zandrel::PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    Umbrella::Instance().Audio().PlayOneShotSFX(clip, volume, channel, pitch);
}

// Only the channel number decides what stops; nothing here limits it to sound-effect channels.
void Zandrel::StopSFX(int channel) { Umbrella::Instance().Audio().Stop(channel); }

void Zandrel::SetChannelVolume(int channel, float volume) { Umbrella::Instance().Audio().SetChannelVolume(channel, volume); }

void Zandrel::SetChannelVolumeInTime(int channel, float volume, float time) {
    Umbrella::Instance().Audio().SetChannelVolumeInTime(channel, volume, time);
}

// Callers need not check support or the player's setting first, because the manager's own Trigger
// tests both before each pulse.
void Zandrel::TriggerHaptics(ZDHaptics::Haptics::HapticType type) {
    Umbrella::Instance().Haptics().Trigger(type);
}

}  // namespace ZDCore
