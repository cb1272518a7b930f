/*
 * Drives the audio manager through a simulated game world and checks what it does to its channels,
 * the mixer, the stored switches and the sound log. The fixture boots a world over some stored
 * settings, starts the store and creates the manager; a test then initialises the manager with a
 * delegate that supplies the mixer, the snapshots and a small sound list. Game time is stepped by
 * hand, so fades, delayed callbacks and playback positions can be checked just before and just
 * after the moment they are due. Restarting hands the same stored contents to a new world, which
 * shows what survives a process end. A last test, outside the fixture, loads the sound list asset
 * and checks its entries.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioManagerAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/UI/CoreTestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

using ZDAudio::AudioClipReference;
using ZDAudio::AudioManager;
using ZDAudio::AudioSoundList;

// A clip of `seconds` at 1000 frames per second.
engine::AudioClipRef MakeClip(const std::string& name, double seconds) {
    // Rounding instead of truncating keeps a product that lands just below a whole number from
    // losing a frame: 0.2 s gives 200 frames and 2.5 s gives 2500.
    size_t frames = static_cast<size_t>(std::lround(seconds * 1000));
    std::vector<float> samples(frames);
    // A quiet sine within 0.25 of zero, about 48 Hz at this frame rate, so the clip holds
    // something other than silence.
    for (size_t i = 0; i < frames; ++i) samples[i] = 0.25f * std::sin(static_cast<float>(i) * 0.3f);
    return std::make_shared<engine::AudioClip>(name, 1, 1000, std::move(samples));
}

// The mixer, the four snapshots and a sound list, as the start-up scene's AudioInterface gives them.
class TestAudioDelegate : public AudioManager::IDelegate {
public:
    // A snapshot lists only the groups it changes. "None" lowers just Master, the parent of the
    // other two groups, while "Music" and "SFX" each lower the opposite group, so a snapshot is
    // named after what stays audible. A level of -80 counts as silence: the mute test below reads
    // a gain of exactly 0 for it.
    TestAudioDelegate() {
        m_mixer = engine::AudioMixer::Create(
            {{"Master", "", 0, ""}, {"Music", "Master", 0, ""}, {"SFX", "Master", 0, ""}},
            {{"All", {}},
             {"None", {{"Master", -80}}},
             {"Music", {{"SFX", -80}}},
             {"SFX", {{"Music", -80}}}},
            "test mixer");
        m_list = std::make_shared<AudioSoundList>();
        m_list->ButtonPositive = {MakeClip("ButtonPositive", 0.2), 1.0f};
        m_list->ButtonNegative = {MakeClip("ButtonNegative", 0.2), 0.5f};
        m_list->MusicMain = {MakeClip("MusicMain", 2.5), 0.8f};
        // A reference with no clip, which the test of clipless references needs.
        m_list->Talk = {nullptr, 1.0f};
    }
    std::shared_ptr<engine::AudioMixer> GetAudioMixer() override { return m_mixer; }
    engine::AudioMixerSnapshot GetAllSnapshot() override { return m_mixer->FindSnapshot("All"); }
    engine::AudioMixerSnapshot GetNoneSnapshot() override { return m_mixer->FindSnapshot("None"); }
    engine::AudioMixerSnapshot GetMusicSnapshot() override { return m_mixer->FindSnapshot("Music"); }
    engine::AudioMixerSnapshot GetSFXSnapshot() override { return m_mixer->FindSnapshot("SFX"); }
    std::shared_ptr<AudioSoundList> GetAudioSoundList() override { return m_list; }

    // A negative index means that no snapshot is current. It becomes an empty string, which
    // matches none of the names the tests compare with.
    std::string CurrentSnapshot() const {
        int s = m_mixer->CurrentSnapshot();
        return s < 0 ? "" : m_mixer->SnapshotName(s);
    }
    AudioSoundList& List() { return *m_list; }

private:
    std::shared_ptr<engine::AudioMixer> m_mixer;
    std::shared_ptr<AudioSoundList> m_list;
};

// The delegate is built once per test and outlives a restart, so its mixer and sound list stay the
// same objects across boots while the world and the manager are replaced. Members are destroyed in
// reverse order, so the manager goes first, then the delegate it was given, then the world.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() { Boot(std::make_shared<coretest::CoreTestWorld::Contents>()); }

    // A process start on the stored settings `contents`.
    void Boot(std::shared_ptr<coretest::CoreTestWorld::Contents> contents) {
        // The manager goes before the world it was made in, and the old world is gone before the
        // new one is built, so the two never exist side by side.
        m_manager.reset();
        m_test.reset();
        m_test = std::make_unique<coretest::CoreTestWorld>(nullptr, std::move(contents));
        // The store has to run before the manager is initialised, because initialisation takes the
        // two switches from it.
        m_test->StartStore();
        m_manager = std::make_unique<AudioManager>();
    }
    // Ends the process (after a flush point when `flush`) and starts it again.
    void Restart(bool flush) {
        if (flush) m_test->Flush();
        // The contents are passed by value, so Boot holds its own share of them while it destroys
        // the world they came from. Without a flush they hold only what earlier flush points
        // wrote.
        Boot(m_test->SharedContents());
    }

    // Boot leaves the manager uninitialised, so a test can look at a fresh boot, or initialise
    // without a delegate, before any channel exists.
    AudioManager& Start() {
        m_manager->Initialise(&m_delegate);
        return *m_manager;
    }
    engine::World& World() { return m_test->World(); }
    // Returns a copy of the log as it is now, so a test has to call it again after further plays.
    std::vector<ZDAudio::SoundLog::Entry> Sounds() const { return m_manager->GetSoundLog().Entries(); }
    // A channel number outside the list makes this throw std::out_of_range, as a test below shows.
    engine::AudioSource& Source(int channel) { return m_manager->GetAudioSourceForChannel(channel); }

    std::unique_ptr<coretest::CoreTestWorld> m_test;
    TestAudioDelegate m_delegate;
    std::unique_ptr<AudioManager> m_manager;
};

TEST_F(AudioManagerTest, OneChannelPerMixerGroupInMixerOrderKeptAcrossSceneLoads) {
    AudioManager& audio = Start();
    // Fatal on mismatch, since the loop below indexes three channels.
    ASSERT_EQ(audio.ChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    const char* groups[] = {"Master", "Music", "SFX"};
    for (int i = 0; i < 3; ++i) {
        ZDAudio::AudioChannel& channel = audio.GetChannel(i);
        EXPECT_EQ(channel.Name(), names[i]);
        EXPECT_EQ(channel.GetAudioMixerGroup().Name(), groups[i]);
        EXPECT_EQ(audio.GetAudioSourceForChannel(i).Output().Name(), groups[i]);
        // No scene is loaded here: belonging to the persistent scene is what the test takes as
        // surviving scene loads.
        EXPECT_EQ(channel.GetSceneObject().GetScene(), &World().Scenes().PersistentScene());
    }
}

// (music, sound effects) -> the snapshot the switches choose.
struct SwitchCase {
    bool music;
    bool sfx;
    const char* snapshot;
};

TEST_F(AudioManagerTest, SwitchesChooseTheirSnapshotAtOnceAndStoreBothSwitches) {
    AudioManager& audio = Start();
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "All");  // a fresh install: both on
    EXPECT_TRUE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
    const SwitchCase cases[] = {
        {true, false, "Music"},  // sound effects off, music stays on
        {false, false, "None"},  // music off too
        {false, true, "SFX"},
        {true, true, "All"},  // both back on
    };
    // The rows share one manager and walk round the four combinations, each flipping one switch:
    // sound effects, music, sound effects, music. The other setter in a row repeats the value
    // already held, which must leave the snapshot as it is.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.snapshot);
        audio.SetSFXEnabled(c.sfx);
        audio.SetMusicEnabled(c.music);
        EXPECT_EQ(m_delegate.CurrentSnapshot(), c.snapshot);
        // The snapshot is taken over with no blend, so the mixer has no transition running even
        // though no frame has passed.
        EXPECT_FALSE(m_delegate.GetAudioMixer()->InTransition());
        // The default is the opposite of the expected value, so a key that was never written fails
        // the check instead of passing by luck.
        EXPECT_EQ(m_test->Store().GetBool("MUSIC_ENABLED", "", !c.music), c.music);
        EXPECT_EQ(m_test->Store().GetBool("SFX_ENABLED", "", !c.sfx), c.sfx);
    }
}

TEST_F(AudioManagerTest, SwitchesMuteThroughTheMixerWithoutStoppingPlayback) {
    AudioManager& audio = Start();
    // After the 0 come force, loop, callback and pitch, in that order; the tests below pin down
    // each of them.
    audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);
    audio.SetMusicEnabled(false);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPlaying());
    // The gain is read from the mixer group the source feeds. The source itself plays on, so the
    // music is further along, not restarted, when the switch comes back on.
    EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_MUSIC).Output().Gain(), 0.0f);
    audio.SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_MUSIC).Output().Gain(), 1.0f);
}

TEST_F(AudioManagerTest, SwitchesComeBackAfterARestartOnlyWhenFlushed) {
    // The switch changes in memory at once, but the next process sees it only if a flush point
    // comes before the restart.
    Start().SetSFXEnabled(false);
    Restart(false);
    EXPECT_TRUE(Start().SFXEnabled());  // no flush point reached: lost
    // The manager was initialised by the Start call in the check above. Both switches go off here
    // so that neither can pass on its default of on.
    m_manager->SetSFXEnabled(false);
    m_manager->SetMusicEnabled(false);
    Restart(true);
    AudioManager& audio = Start();
    EXPECT_FALSE(audio.SFXEnabled());
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "None");  // applied at initialisation
}

TEST_F(AudioManagerTest, PlaySetsClipVolumeLoopAndPitchOnTheChannel) {
    AudioManager& audio = Start();
    // A base volume of 0.5 times the reference's 0.5 gives the 0.25 expected below. The play is
    // not forced, which is enough because the channel is idle.
    audio.GetChannel(AudioManager::CHANNEL_SFX).SetVolume(0.5f);
    audio.Play(m_delegate.List().ButtonNegative, AudioManager::CHANNEL_SFX, 0, false, true, {}, 1.5f);
    engine::AudioSource& source = Source(AudioManager::CHANNEL_SFX);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), m_delegate.List().ButtonNegative.audioClip);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);  // base volume x the reference's volume
    EXPECT_TRUE(source.Loop());
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    // The size check is fatal because the next lines index the first entry.
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].name, "ButtonNegative");
    EXPECT_EQ(Sounds()[0].channel, AudioManager::CHANNEL_SFX);
}

// The music and the interface's sounds play on while the game is paused under a pop-up.
TEST_F(AudioManagerTest, TheChannelsPlayOnWhileTheGameIsPaused) {
    AudioManager& audio = Start();
    m_test->World().GetTime().SetPaused(true);
    // One frame passes with the pause on, so both plays start in a game that is already standing
    // still.
    m_test->Run(1, 0.1f);
    audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);
    audio.Play(m_delegate.List().ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    // One step of 0.05 s, shorter than the 0.2 s button clip, so both sources are still inside
    // their clips. Positions of 0.05 show that playback advances although game time is paused.
    m_test->Run(1, 0.05f);
    EXPECT_NEAR(Source(AudioManager::CHANNEL_MUSIC).Time(), 0.05, 1e-3);
    EXPECT_NEAR(Source(AudioManager::CHANNEL_SFX).Time(), 0.05, 1e-3);
}

TEST_F(AudioManagerTest, ABusyChannelDropsAPlayUnlessForced) {
    AudioManager& audio = Start();
    const auto& list = m_delegate.List();
    bool called = false;
    audio.Play(list.MusicMain, AudioManager::CHANNEL_MUSIC, 0, false, false, {}, 1.0f);
    // The channel is still busy and force is off, so this call must change nothing: not the clip,
    // not the log, and its callback is not kept.
    audio.Play(list.ButtonPositive, AudioManager::CHANNEL_MUSIC, 0, false, false, [&] { called = true; }, 1.0f);
    EXPECT_EQ(Source(AudioManager::CHANNEL_MUSIC).Clip(), list.MusicMain.audioClip);
    EXPECT_EQ(Sounds().size(), 1u);
    // 30 frames of 0.1 s make 3.0 s, past the 2.5 s of the music clip. That is long enough for a
    // wrongly kept callback to run, and it frees the channel for the unforced play that follows.
    m_test->Run(30, 0.1f);
    EXPECT_FALSE(called);  // the dropped call's callback never runs

    audio.Play(list.MusicMain, AudioManager::CHANNEL_MUSIC, 0, false, false, {}, 1.0f);
    audio.Play(list.ButtonPositive, AudioManager::CHANNEL_MUSIC, 0, true, false, {}, 1.0f);
    EXPECT_EQ(Source(AudioManager::CHANNEL_MUSIC).Clip(), list.ButtonPositive.audioClip);  // replaced at once
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPlaying());
}

TEST_F(AudioManagerTest, CallbackRunsAfterTheClipsLengthOfGameTimeAlsoWhenLooping) {
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        // A new boot per pass, so the looping pass starts with an idle channel and no wait left
        // over from the one before.
        Boot(std::make_shared<coretest::CoreTestWorld::Contents>());
        AudioManager& audio = Start();
        int calls = 0;
        audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, looping, [&] { ++calls; }, 1.0f);
        // The clip lasts 2.5 s. Checking at 2.4 s and 2.6 s brackets its end without depending on
        // the exact frame in which the accumulated steps reach it.
        m_test->Run(24, 0.1f);  // 2.4 s
        EXPECT_EQ(calls, 0);
        m_test->Run(2, 0.1f);  // 2.6 s
        EXPECT_EQ(calls, 1);
        // Three more seconds reach 5.6 s, beyond the 5.0 s at which a looping clip ends its second
        // round, so a callback tied to loop ends would show up as a second call.
        m_test->Run(30, 0.1f);
        EXPECT_EQ(calls, 1);  // once per play, a looping clip included
    }
}

// The callback is kept per channel, while each accepted play starts its own wait of the clip's
// length. The play at 1.0 s overwrites the first callback but leaves the first wait running, so
// "second" runs at about 2.5 s and again at about 3.5 s, and "first" never does. A callback given
// to a forced play must therefore tolerate running early and more than once.
TEST_F(AudioManagerTest, ASecondPlayReplacesTheCallbackThePendingRoutineRuns) {
    AudioManager& audio = Start();
    std::vector<std::string> calls;
    const auto& music = m_delegate.List().MusicMain;
    audio.Play(music, AudioManager::CHANNEL_MUSIC, 0, true, false, [&] { calls.push_back("first"); }, 1.0f);
    m_test->Run(10, 0.1f);  // 1.0 s
    audio.Play(music, AudioManager::CHANNEL_MUSIC, 0, true, false, [&] { calls.push_back("second"); }, 1.0f);
    m_test->Run(16, 0.1f);  // 2.6 s: the first routine ends, running the second callback
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    m_test->Run(10, 0.1f);  // 3.6 s: the second routine ends
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
}

TEST_F(AudioManagerTest, AReferenceWithoutClipPlaysNothingAndRunsNoCallback) {
    AudioManager& audio = Start();
    bool called = false;
    // The three calls cover the main clip of a channel, a one-shot over a channel and a play at
    // the world origin. A null clip must end each of them before a source starts, a log entry is
    // written or a temporary object is created.
    audio.Play(m_delegate.List().Talk, AudioManager::CHANNEL_SFX, 0, true, false, [&] { called = true; }, 1.0f);
    audio.PlayOneShot(m_delegate.List().Talk, AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
    audio.Play(m_delegate.List().Talk, AudioManager::CHANNEL_ONESHOT, 0, true, false, {}, 1.0f);
    m_test->Run(10, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Source(AudioManager::CHANNEL_SFX).IsPlaying());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(World().FindObject("One shot audio"), nullptr);
}

TEST_F(AudioManagerTest, OneShotsMixOverTheChannelAtTheReferenceTimesTheGivenVolume) {
    AudioManager& audio = Start();
    const auto& list = m_delegate.List();
    audio.Play(list.MusicMain, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    audio.PlayOneShot(list.ButtonNegative, AudioManager::CHANNEL_SFX, 0.5f, 2.0f);
    engine::AudioSource& source = Source(AudioManager::CHANNEL_SFX);
    EXPECT_EQ(source.Clip(), list.MusicMain.audioClip);  // the main clip goes on
    EXPECT_EQ(source.OneShotCount(), 1u);
    // Pitch belongs to the source, not to the single sound, so the one-shot's 2.0 replaces the 1.0
    // the main clip started with and affects that clip too.
    EXPECT_FLOAT_EQ(source.Pitch(), 2.0f);
    // This is the log of the world's audio system, which tells one-shots from main clips; the
    // manager's own log is checked separately below.
    const auto& log = World().GetSystem<engine::AudioSystem>()->PlayLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, engine::AudioPlayKind::OneShot);
    EXPECT_EQ(Sounds().back().name, "ButtonNegative");
}

// Channel numbers outside the list play once at the world origin, at full volume.
TEST_F(AudioManagerTest, OutsideTheChannelListClipsPlayAtTheOriginAtFullVolume) {
    AudioManager& audio = Start();
    const auto& list = m_delegate.List();
    // The values sit on both sides of the valid range 0 to 2: -1, the first number past the end,
    // and one far beyond it.
    for (int channel : {AudioManager::CHANNEL_ONESHOT, 3, 17}) {
        SCOPED_TRACE(channel);
        // The given volume, the reference's 0.5 and the pitch of 2.0 are all dropped on this
        // route: the source is expected at volume 1 and pitch 1, not at 0.15 and 2.
        audio.PlayOneShot(list.ButtonNegative, channel, 0.3f, 2.0f);  // reference volume 0.5
        engine::SceneObject* shot = World().FindObject("One shot audio");
        ASSERT_NE(shot, nullptr);
        engine::AudioSource* source = shot->GetComponent<engine::AudioSource>();
        EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
        EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
        EXPECT_EQ(shot->GetTransform().Position(), engine::Vector3{});
        // The object is destroyed and a frame is run so that the next pass, which searches by the
        // same name, cannot find this one.
        World().Destroy(*shot);
        m_test->Run(1);
    }
    // Play takes the same route as PlayOneShot for such a number, and its loop request is dropped
    // too; a looping temporary object would have no natural end.
    audio.Play(list.MusicMain, -1, 0, true, true, {}, 1.0f);
    engine::SceneObject* shot = World().FindObject("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->GetComponent<engine::AudioSource>()->Loop());
    EXPECT_EQ(Sounds().back().channel, AudioManager::CHANNEL_ONESHOT);
}

TEST_F(AudioManagerTest, WithoutADelegateThereAreNoChannelsAndEverythingPlaysAtTheOrigin) {
    m_manager->Initialise(nullptr);
    EXPECT_EQ(m_manager->ChannelCount(), 0);
    EXPECT_TRUE(m_manager->MusicEnabled());
    EXPECT_TRUE(m_manager->SFXEnabled());
    EXPECT_EQ(m_manager->GetAudioSoundList(), nullptr);
    // With no mixer there are no channels, so even the sound effects number lies outside the list
    // and the clip goes to a temporary object.
    m_manager->Play(m_delegate.List().ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    EXPECT_NE(World().FindObject("One shot audio"), nullptr);
}

TEST_F(AudioManagerTest, ChannelNumbersOutsideTheListAreErrorsExceptForPlayAndStop) {
    AudioManager& audio = Start();
    EXPECT_NO_THROW(audio.Stop(3));
    EXPECT_NO_THROW(audio.Stop(-1));
    // With three channels, 3 and -1 are the nearest numbers outside at either end. The exception
    // comes from the call itself, not from a later frame of a fade.
    EXPECT_THROW(audio.SetChannelVolumeInTime(3, 0.5f, 0), std::out_of_range);
    EXPECT_THROW(audio.SetLooping(-1, true), std::out_of_range);
    EXPECT_THROW(audio.PauseChannel(5, 0), std::out_of_range);
    EXPECT_THROW(audio.UnpauseChannel(-1, 0), std::out_of_range);
    EXPECT_THROW(audio.GetChannel(3), std::out_of_range);
    EXPECT_THROW(audio.GetAudioSourceForChannel(-1), std::out_of_range);
}

TEST_F(AudioManagerTest, StopSilencesTheChannelButItsPendingCallbackStillRuns) {
    AudioManager& audio = Start();
    bool called = false;
    audio.Play(m_delegate.List().ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, [&] { called = true; }, 1.0f);
    audio.PlayOneShot(m_delegate.List().ButtonNegative, AudioManager::CHANNEL_SFX, 1.0f, 1.0f);
    // Stop ends the main clip and the one-shots mixed over it, but it does not cancel the wait for
    // the callback.
    audio.Stop(AudioManager::CHANNEL_SFX);
    EXPECT_FALSE(Source(AudioManager::CHANNEL_SFX).IsPlaying());
    EXPECT_EQ(Source(AudioManager::CHANNEL_SFX).OneShotCount(), 0u);
    // 0.3 s is past the 0.2 s length of the clip, so the wait ends although the sound was cut off.
    m_test->Run(3, 0.1f);
    EXPECT_TRUE(called);
}

TEST_F(AudioManagerTest, AVolumeChangeWithoutTimeHappensInTheCall) {
    AudioManager& audio = Start();
    const std::pair<float, float> cases[] = {{0.0f, 0.3f}, {-1.0f, 0.6f}};  // (time, volume)
    for (auto [time, volume] : cases) {
        // The volume is read back with no frame run in between. A negative time counts as no time,
        // and the differing volumes keep the second row from passing on what the first one left.
        audio.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, volume, time);
        EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_MUSIC).Volume(), volume);
    }
}

TEST_F(AudioManagerTest, AVolumeFadeIsLinearOverGameTimeAndLeavesTheBaseVolume) {
    AudioManager& audio = Start();
    engine::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
    // This sets the source's volume only, as the start of the fade; the channel's base volume is a
    // separate value that stays 1.0.
    source.SetVolume(1.0f);
    audio.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.2f, 1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);  // starts with the next frame
    m_test->Run(5, 0.1f);
    // Half of the one-second fade from 1.0 to 0.2 has passed: 1.0 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(source.Volume(), 0.6f, 1e-4);
    m_test->Run(5, 0.1f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    // Another 0.5 s past the end shows that the fade stops at its target instead of running on
    // below it.
    m_test->Run(5, 0.1f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.GetChannel(AudioManager::CHANNEL_MUSIC).GetVolume(), 1.0f);
    // A play computes the volume afresh as 1.0 times the reference's 0.8, so the faded 0.2 does
    // not carry over to the next clip.
    audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, false, {}, 1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);  // from the base volume again
}

TEST_F(AudioManagerTest, PauseFadesToSilenceThenPausesAndUnpauseFadesBack) {
    AudioManager& audio = Start();
    audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);
    engine::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
    audio.PauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    // The channel's flag changes in the call, while the source is paused only when the fade has
    // reached silence. Code that asks whether a channel is paused can thus get true while it is
    // still audible.
    EXPECT_TRUE(audio.GetChannel(AudioManager::CHANNEL_MUSIC).GetChannelPaused());
    // 0.2 s of the 0.5 s fade: the volume is on its way down and the source must still run for the
    // fade to be heard.
    m_test->Run(2, 0.1f);
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_FALSE(source.IsPaused());
    // Now 0.8 s in, past the end of the fade, so both the silence and the pause must be in place.
    m_test->Run(6, 0.1f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    EXPECT_TRUE(source.IsPaused());

    audio.UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.5f);
    EXPECT_FALSE(audio.GetChannel(AudioManager::CHANNEL_MUSIC).GetChannelPaused());
    EXPECT_FALSE(source.IsPaused());  // resumed at the start of the fade
    m_test->Run(8, 0.1f);
    // The fade back aims at the base volume of 1.0, not at the 0.8 this clip was playing at before
    // the pause.
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);  // the base volume
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioManagerTest, PauseWithoutTimeActsAtOnce) {
    AudioManager& audio = Start();
    audio.Play(m_delegate.List().MusicMain, AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);
    // No frame is run in this test, so pausing and resuming with a time of 0 must finish within
    // the calls.
    audio.PauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPaused());
    audio.UnpauseChannel(AudioManager::CHANNEL_MUSIC, 0.0f);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPlaying());
}

TEST_F(AudioManagerTest, AdHooksMuteAndRestoreTheSwitchesSnapshot) {
    AudioManager& audio = Start();
    // With sound effects off, the snapshot to return to is "Music". A hook that simply went back
    // to "All" would fail here, so the restore has to follow the switches.
    audio.SetSFXEnabled(false);
    audio.MuteForAds();
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "None");
    // Of the four hooks, MuteForAds and HandleAdStartedShow silence the mixer, while HandleAdShown
    // and HandleAdFailedShow bring the switches' snapshot back.
    audio.HandleAdShown("rewarded");
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "Music");
    audio.HandleAdStartedShow();
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "None");
    audio.HandleAdFailedShow();
    EXPECT_EQ(m_delegate.CurrentSnapshot(), "Music");
}

TEST_F(AudioManagerTest, TheAccessObjectForwardsToTheManager) {
    AudioManager& audio = Start();
    // The fixture's unique_ptr owns the manager, so this shared pointer gets a deleter that does
    // nothing; the default one would delete the manager a second time.
    std::shared_ptr<AudioManager> shared(&audio, [](AudioManager*) {});
    ZDAudio::AudioManagerAccess managerAccess(shared);
    ZDCore::Umbrella::AudioAccess& access = managerAccess;  // as game code holds it
    access.PlaySFX(m_delegate.List().ButtonPositive);
    EXPECT_EQ(Source(AudioManager::CHANNEL_SFX).Clip(), m_delegate.List().ButtonPositive.audioClip);
    access.PlayOneShotSFX(m_delegate.List().ButtonNegative);
    EXPECT_EQ(Source(AudioManager::CHANNEL_SFX).OneShotCount(), 1u);
    access.SetChannelVolume(AudioManager::CHANNEL_SFX, 0.4f);
    EXPECT_FLOAT_EQ(Source(AudioManager::CHANNEL_SFX).Volume(), 0.4f);
    access.Stop(AudioManager::CHANNEL_SFX);
    EXPECT_FALSE(Source(AudioManager::CHANNEL_SFX).IsPlaying());
    access.SetMusicEnabled(false);
    EXPECT_FALSE(audio.MusicEnabled());
    // Compares addresses: the access object must hand out the delegate's own list, not a copy of
    // it.
    EXPECT_EQ(access.GetAudioSoundList().get(), &m_delegate.List());
}

TEST_F(AudioManagerTest, TheReportListsEverySoundStarted) {
    AudioManager& audio = Start();
    // Three frames pass first, so the frame numbers in the report are not zero and can be told
    // from an unset value.
    m_test->Run(3);
    audio.Play(m_delegate.List().ButtonPositive, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    audio.Play(m_delegate.List().ButtonNegative, AudioManager::CHANNEL_SFX, 0, false, false, {}, 1.0f);  // busy: dropped
    audio.PlayOneShot(m_delegate.List().ButtonNegative, -1, 1.0f, 1.0f);
    // A scene object's own source: not the manager's, listed all the same.
    engine::SceneObject& bang = World().CreateObject("Bang");
    auto* source = bang.AddComponent<engine::AudioSource>();
    // Switched off so that the explicit Play below is what starts the source, giving one entry in
    // frame 4.
    source->SetPlayOnAwake(false);
    source->SetClip(m_delegate.List().ButtonPositive.audioClip);
    m_test->Run(1);
    source->Play();
    auto report = World().Report().Collect();
    ASSERT_TRUE(report.contains("sounds"));
    // The whole text is compared, so the order of keys and entries counts too. Four plays were
    // asked for and one was dropped, which leaves three entries; sounds outside the channels carry
    // channel -1 and an empty group.
    EXPECT_EQ(report["sounds"].dump(),
              R"x([{"name":"ButtonPositive","channel":2,"group":"SFX","object":"SFX Channel (2)","frame":3},)x"
              R"x({"name":"ButtonNegative","channel":-1,"group":"","object":"One shot audio","frame":3},)x"
              R"x({"name":"ButtonPositive","channel":-1,"group":"","object":"Bang","frame":4}])x");
}

// The shipped sound list names a real clip for every entry.
TEST(AudioSoundListAsset, EveryEntryHasAClipNamedLikeIt) {
    coretest::CoreTestWorld test;
    auto list = test.World().Templates().GetAsset<AudioSoundList>("Data/AudioSoundList");
    ASSERT_EQ(AudioSoundList::Entries().size(), 12u);
    // An entry pairs a name with a pointer to a member, which is applied to the loaded list to
    // reach the field itself. A new sound field needs an entry here, and the count above has to
    // follow.
    for (const auto& [name, member] : AudioSoundList::Entries()) {
        SCOPED_TRACE(name);
        const AudioClipReference& ref = (*list).*member;
        ASSERT_NE(ref.audioClip, nullptr);
        EXPECT_EQ(ref.audioClip->Name(), name);
        EXPECT_GT(ref.audioClip->LengthSeconds(), 0.05);
        EXPECT_GT(ref.volume, 0.0f);
        // Compares addresses, so Find must return the list's own entry for the name; an unknown
        // name gives null.
        EXPECT_EQ(list->Find(name), &ref);
    }
    EXPECT_EQ(list->Find("Nope"), nullptr);
}

}  // namespace
