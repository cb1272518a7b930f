// Every service of Umbrella, and every member of the facade, called before the start-up has made
// them: each does nothing, answers its default, stores, plays and pulses nothing, and each service
// says so once in the log, naming the first member that reached it. Afterwards the start-up's
// own services answer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioClipReference.h"
#include "core/CoreAccess.h"
#include "core/Haptics/HapticsAccess.h"
#include "core/UI/CoreTestWorld.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/HapticsDevice.h"

namespace coretest {
namespace {

using ZDCore::Umbrella;
using ZDCore::Zandrel;
using ZDHaptics::Haptics::HapticType;

// A row of the table below. The lambda holds its own EXPECT where the call answers something;
// calls without an answer are judged afterwards by what they left behind.
struct Call {
    const char* what;
    std::function<void()> call;
};

// Each world has its audio and haptics systems and an empty settings store in place, but
// StartStore has not been called. A call that did act would leave a trace in one of them.
class ServicesBeforeStartUpTest : public ::testing::Test {
protected:
    ServicesBeforeStartUpTest() {
        // A clip that is really loaded, so that a sound missing from the play log cannot be put
        // down to an empty reference. m_test is declared before m_clip because the world's
        // templates are needed here.
        m_clip.audioClip = engine::AudioClip::Load(m_test.World().Templates(), "Audio/ButtonPositive");
    }

    // Runs every call, then a few frames for anything they might have set going.
    void RunAll(const std::vector<Call>& calls) {
        // Table order matters to the log check: the first row to reach a service is the one its
        // line names.
        for (const Call& c : calls) {
            // Many expectations sit in the lambdas, far from this loop; the trace adds the row's
            // label to a failure so that it names the call.
            SCOPED_TRACE(c.what);
            c.call();
        }
        m_test.Run(10);
    }
    // Picks the notices by the part of their text that is the same for each service, and keeps the
    // order of the log.
    std::vector<std::string> StartUpLines() {
        std::vector<std::string> lines;
        for (const std::string& m : m_test.Log().Messages(engine::LogLevel::Info))
            if (m.find("before the start-up made it") != std::string::npos) lines.push_back(m);
        return lines;
    }

    CoreTestWorld m_test;
    ZDAudio::AudioClipReference m_clip;
};

// The rows reach the three services both directly and through Zandrel. What a call returns is
// checked in its row; what the calls must not cause is checked once, after all of them and the
// extra frames.
TEST_F(ServicesBeforeStartUpTest, EveryCallDoesNothingAnswersItsDefaultAndEachServiceSaysSoOnce) {
    Umbrella& u = Umbrella::Instance();
    // The precondition of the whole table: with a service already made, its rows would reach the
    // real one and could store or play something.
    EXPECT_FALSE(u.HasCore() || u.HasAudio() || u.HasHaptics());
    int callbacks = 0;
    auto counted = [&callbacks] { ++callbacks; };
    const std::map<std::string, int> dictionary{{"a", 1}};
    // Several reads follow a write to the same key with a different default, to show that the
    // write was dropped and not kept in memory. Core.SetString gives current_cosmetic "cape", yet
    // Zandrel.GetString with default "d" must answer "d". IncrementAndSetInt adds 2 after
    // prize_box_keys was set to 4 and answers 2, where a kept value would give 6. Keep GetInt,
    // PlaySFX and Trigger as the first rows of their services, since the expected log lines name
    // them.
    const std::vector<Call> calls = {
        // The core, through Umbrella and through the facade (registered keys and others alike).
        {"Core.GetInt", [&] { EXPECT_EQ(u.Core().GetInt("simple_bank_money", 7), 7); }},
        {"Core.SetInt", [&] { u.Core().SetInt("simple_bank_money", 9); }},
        {"Core.GetLong", [&] { EXPECT_EQ(u.Core().GetLong("while_away_time_stamp", -4), -4); }},
        {"Core.SetLong", [&] { u.Core().SetLong("while_away_time_stamp", 5); }},
        {"Core.GetFloat", [&] { EXPECT_EQ(u.Core().GetFloat("progress_reward_current_progress", 0.5f), 0.5f); }},
        {"Core.SetFloat", [&] { u.Core().SetFloat("progress_reward_current_progress", 1.0f); }},
        {"Core.GetBool", [&] { EXPECT_TRUE(u.Core().GetBool("haptic_enabled", true)); }},
        {"Core.SetBool", [&] { u.Core().SetBool("haptic_enabled", false); }},
        {"Core.GetString", [&] { EXPECT_EQ(u.Core().GetString("current_cosmetic", "none"), "none"); }},
        {"Core.SetString", [&] { u.Core().SetString("current_cosmetic", "cape"); }},
        {"Core.GetList", [&] { EXPECT_TRUE(u.Core().GetList<std::string>("unlocked_items").empty()); }},
        {"Core.SetList", [&] { u.Core().SetList<std::string>("unlocked_items", {"cape"}); }},
        {"Core.GetDictionary", [&] { EXPECT_TRUE((u.Core().GetDictionary<std::string, int>("unlocked_items")).empty()); }},
        {"Core.SetDictionary", [&] { u.Core().SetDictionary<std::string, int>("unlocked_items", dictionary); }},
        {"Core.DeleteKey", [&] { u.Core().DeleteKey("simple_bank_money"); }},
        {"Core.SaveBucketData", [&] { u.Core().SaveBucketData(); }},
        {"Core.SetInt of an unregistered key", [&] { u.Core().SetInt("not_a_key", 1); }},
        {"Core.DeviceGetLanguageCode", [&] { EXPECT_EQ(u.Core().DeviceGetLanguageCode(), ""); }},
        {"Core.DeviceGetRegion", [&] { EXPECT_EQ(u.Core().DeviceGetRegion(), ""); }},
        {"Core.CreateLocalPushNotification", [&] { u.Core().CreateLocalPushNotification("t", "b", 60); }},
        {"Core.ShowPopUpInfo", [&] { u.Core().ShowPopUpInfo(counted, "body"); }},
        {"Core.GetCanvas", [&] { EXPECT_EQ(u.Core().GetCanvas(), nullptr); }},
        {"Core.CheckForConnectionToPlay", [&] { EXPECT_TRUE(u.Core().CheckForConnectionToPlay()); }},
        {"Core.IsAirplaneMode", [&] { EXPECT_FALSE(u.Core().IsAirplaneMode()); }},
        {"Zandrel.GetInt", [&] { EXPECT_EQ(Zandrel::GetInt("prize_box_keys", 3), 3); }},
        {"Zandrel.SetInt", [&] { Zandrel::SetInt("prize_box_keys", 4); }},
        {"Zandrel.IncrementAndSetInt", [&] { EXPECT_EQ(Zandrel::IncrementAndSetInt("prize_box_keys", "", 2), 2); }},
        {"Zandrel.GetFloat", [&] { EXPECT_EQ(Zandrel::GetFloat("progress_reward_current_progress", 2.0f), 2.0f); }},
        {"Zandrel.SetFloat", [&] { Zandrel::SetFloat("progress_reward_current_progress", 3.0f); }},
        {"Zandrel.GetBool", [&] { EXPECT_FALSE(Zandrel::GetBool("haptic_enabled", false)); }},
        {"Zandrel.SetBool", [&] { Zandrel::SetBool("haptic_enabled", true); }},
        {"Zandrel.GetLong", [&] { EXPECT_EQ(Zandrel::GetLong("while_away_time_stamp", 8), 8); }},
        {"Zandrel.SetLong", [&] { Zandrel::SetLong("while_away_time_stamp", 9); }},
        {"Zandrel.GetString", [&] { EXPECT_EQ(Zandrel::GetString("current_cosmetic", "d"), "d"); }},
        {"Zandrel.SetString", [&] { Zandrel::SetString("current_cosmetic", "hat"); }},
        {"Zandrel.GetList", [&] { EXPECT_TRUE(Zandrel::GetList<int>("skipped_items").empty()); }},
        {"Zandrel.SetList", [&] { Zandrel::SetList<int>("skipped_items", {1}); }},
        {"Zandrel.GetDictionary", [&] { EXPECT_TRUE((Zandrel::GetDictionary<std::string, int>("skipped_items")).empty()); }},
        {"Zandrel.SetDictionary", [&] { Zandrel::SetDictionary<std::string, int>("skipped_items", dictionary); }},
        {"Zandrel.Save", [&] { Zandrel::Save(); }},
        {"Zandrel.ShowPopUpInfo", [&] { Zandrel::ShowPopUpInfo(counted); }},
        {"Zandrel.CheckCanPlay", [&] { EXPECT_TRUE(Zandrel::CheckCanPlay()); }},
        {"Zandrel.IsInAirplaneMode", [&] { EXPECT_FALSE(Zandrel::IsInAirplaneMode()); }},
        // Sound: nothing plays and no callback runs; the switches read as a fresh install's.
        {"Audio.PlaySFX", [&] { u.Audio().PlaySFX(m_clip, 0, true, false, counted); }},
        {"Audio.PlayMusic", [&] { u.Audio().PlayMusic(m_clip, 0, true, true, counted); }},
        {"Audio.PlayOneShotSFX", [&] { u.Audio().PlayOneShotSFX(m_clip); }},
        {"Audio.SetChannelVolume", [&] { u.Audio().SetChannelVolume(Umbrella::AudioAccess::CHANNEL_SFX, 0.2f); }},
        {"Audio.SetChannelVolumeInTime", [&] { u.Audio().SetChannelVolumeInTime(Umbrella::AudioAccess::CHANNEL_MUSIC, 0, 1); }},
        {"Audio.Stop", [&] { u.Audio().Stop(Umbrella::AudioAccess::CHANNEL_SFX); }},
        {"Audio.GetAudioSoundList", [&] { EXPECT_EQ(u.Audio().GetAudioSoundList(), nullptr); }},
        {"Audio.SetSFXEnabled", [&] { u.Audio().SetSFXEnabled(false); }},
        {"Audio.SFXEnabled", [&] { EXPECT_TRUE(u.Audio().SFXEnabled()); }},
        {"Audio.SetMusicEnabled", [&] { u.Audio().SetMusicEnabled(false); }},
        {"Audio.MusicEnabled", [&] { EXPECT_TRUE(u.Audio().MusicEnabled()); }},
        {"Zandrel.PlaySFX", [&] { Zandrel::PlaySFX(m_clip, 0, true, false, counted); }},
        {"Zandrel.PlayMusic", [&] { Zandrel::PlayMusic(m_clip); }},
        {"Zandrel.PlayOneShotSFX", [&] { Zandrel::PlayOneShotSFX(m_clip); }},
        {"Zandrel.StopSFX", [&] { Zandrel::StopSFX(Umbrella::AudioAccess::CHANNEL_MUSIC); }},
        {"Zandrel.SetChannelVolume", [&] { Zandrel::SetChannelVolume(Umbrella::AudioAccess::CHANNEL_SFX, 1); }},
        {"Zandrel.SetChannelVolumeInTime", [&] { Zandrel::SetChannelVolumeInTime(Umbrella::AudioAccess::CHANNEL_SFX, 1, 2); }},
        // Pulses: none, on a device that reads as unsupported with the switch off.
        {"Haptics.Trigger", [&] { u.Haptics().Trigger(HapticType::MEDIUM); }},
        {"Haptics.TriggerBurst", [&] { u.Haptics().TriggerBurst(3, 0.01f, HapticType::HEAVY, false); }},
        {"Haptics.GetSupported", [&] { EXPECT_FALSE(u.Haptics().GetSupported()); }},
        {"Haptics.SetEnabled", [&] { u.Haptics().SetEnabled(true); }},
        {"Haptics.GetEnabled", [&] { EXPECT_FALSE(u.Haptics().GetEnabled()); }},
        {"Zandrel.TriggerHaptics", [&] { Zandrel::TriggerHaptics(HapticType::SELECTION); }},
    };
    RunAll(calls);

    EXPECT_EQ(callbacks, 0);
    // Both checks are needed: pending changes show a write not yet flushed, while the shared
    // contents show one that a save had carried through to the back-end, after which nothing would
    // be pending.
    EXPECT_FALSE(m_test.World().Settings().HasPendingChanges());
    EXPECT_TRUE(m_test.SharedContents()->empty());
    EXPECT_TRUE(m_test.World().GetSystem<engine::AudioSystem>()->PlayLog().empty());
    EXPECT_TRUE(m_test.World().GetSystem<engine::HapticsDevice>()->Pulses().empty());
    // The rows include a key that is not registered. Before the start-up that is no problem
    // either: nothing is logged about it and no exception leaves the row.
    EXPECT_TRUE(m_test.Log().Problems().empty()) << ::testing::PrintToString(m_test.Log().Problems());
    const std::string tail = ") before the start-up made it: its calls do nothing until then (said once)";
    // Comparing the whole list checks that a service speaks once however many rows use it, and in
    // the order the services were reached. The Zandrel rows add no line of their own. The bracket
    // opened before the member's name is closed in `tail`.
    EXPECT_EQ(StartUpLines(), (std::vector<std::string>{"Umbrella.Core used (GetInt" + tail,
                                                        "Umbrella.Audio used (PlaySFX" + tail,
                                                        "Umbrella.Haptics used (Trigger" + tail}));
}

// Once the start-up has made the core, the same calls reach the store; the stand-in taken before
// stays quiet and empty.
TEST_F(ServicesBeforeStartUpTest, AfterTheStartUpTheCallsReachTheStore) {
    Umbrella::CoreAccess& early = Umbrella::Instance().Core();
    m_test.StartStore();  // the toolkit's buckets
    Zandrel::SetInt("stats_boot_count", 4);
    EXPECT_EQ(Zandrel::GetInt("stats_boot_count", 0), 4);
    EXPECT_EQ(m_test.Store().GetInt("stats_boot_count", "", 0), 4);
    EXPECT_EQ(early.GetInt("stats_boot_count", 0), 0);
    // The first test sends the same key and value and nothing happens; the key is checked once a
    // real store answers.
    EXPECT_THROW(Zandrel::SetInt("not_a_key", 1), std::invalid_argument);  // the store's own rule again
    EXPECT_EQ(StartUpLines().size(), 1u);  // the early read only
}

}  // namespace
}  // namespace coretest
