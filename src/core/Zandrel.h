#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioClipReference.h"
#include "core/CoreAccess.h"
#include "core/Haptics/HapticType.h"
#include "core/Umbrella.h"

namespace ZDCore {

// The static facade game code uses for stored values, flushes, the info pop-up and the network
// checks; every member forwards to Umbrella::Instance().Core() (the audio and haptics members to
// .Audio() and .Haptics()). `bucketKey` is the registered key, `subKey` is appended to it ("" for
// none).
//
// Before the start-up has made the part a member forwards to, the member reaches Umbrella's
// stand-in, as every other caller does: it does nothing (a getter answers its default) and the
// stand-in says so once in the log.
class Zandrel {
public:
    static int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = "");
    static void SetInt(const std::string& bucketKey, int value, const std::string& subKey = "");
    // Reads the int (default 0), adds `increment`, writes and returns the sum. Note the order.
    static int IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey, int increment);
    static float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = "");
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = "");
    static bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = "");
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = "");
    static int64_t GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey = "");
    static void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = "");
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                                 const std::string& subKey = "");
    static void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = "");

    template <class T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = "") {
        return Core().GetList<T>(bucketKey, subKey);
    }
    template <class T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& value, const std::string& subKey = "") {
        Core().SetList<T>(bucketKey, value, subKey);
    }
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = "") {
        return Core().GetDictionary<K, V>(bucketKey, subKey);
    }
    template <class K, class V>
    static void SetDictionary(const std::string& bucketKey, const std::map<K, V>& value,
                              const std::string& subKey = "") {
        Core().SetDictionary<K, V>(bucketKey, value, subKey);
    }

    // Whether the store holds a value under the key (CoreAccess::HasKey).
    static bool HasKey(const std::string& bucketKey, const std::string& subKey = "");
    // The flush: CoreAccess::SaveBucketData.
    static void Save();

    // The info pop-up (CoreAccess::ShowPopUpInfo); an empty text keeps the template's body.
    static void ShowPopUpInfo(std::function<void()> closedCallback = {}, const std::string& overrideBodyText = "");
    // CoreAccess::CheckForConnectionToPlay.
    static bool CheckCanPlay();
    // CoreAccess::IsAirplaneMode.
    static bool IsInAirplaneMode();

    // Sound, through Umbrella::Instance().Audio() (see ZDAudio::AudioManager for the channel rules);
    // `delay` is in samples.
    static void PlaySFX(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                        bool looping = false, std::function<void()> callback = {},
                        int channel = Umbrella::AudioAccess::CHANNEL_SFX, float pitch = 1.0f);
    static void PlayMusic(const ZDAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                          bool looping = false, std::function<void()> callback = {},
                          int channel = Umbrella::AudioAccess::CHANNEL_MUSIC, float pitch = 1.0f);
    static void PlayOneShotSFX(const ZDAudio::AudioClipReference& clip, float volume = 1.0f,
                               int channel = Umbrella::AudioAccess::CHANNEL_SFX, float pitch = 1.0f);
    static void StopSFX(int channel);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    // One haptic pulse, through Umbrella::Instance().Haptics().
    static void TriggerHaptics(ZDHaptics::Haptics::HapticType type);

private:
    static Umbrella::CoreAccess& Core() { return Umbrella::Instance().Core(); }
};

}  // namespace ZDCore
