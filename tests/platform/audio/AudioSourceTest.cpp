/*
 * Drives AudioSource frame by frame in a test world and checks its state against what the device
 * was handed. Calls such as Play and Pause change the source at once, while the device's list of
 * voices is brought up to date when a frame runs, so the tests run a frame before they read it.
 * Frames last 1/60 s, which makes a clip of 0.5 s worth 30 frames and lets FramesUntilStopped
 * check lengths exactly. The last part loads sources from templates and checks the clip field: the
 * path that works and the errors that name object, field and file.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"

namespace audiotest {
namespace {

using engine::AudioPlayKind;
using engine::AudioSource;
using engine::LogLevel;

class AudioSourceTest : public AudioWorldTest {};

TEST_F(AudioSourceTest, NonLoopingSourceStopsAtTheClipsEnd) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    World().RunFrames(15);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-5);
    // 15 of the clip's 30 frames are left. At the end the position goes back to 0, so a finished
    // source is told from a playing one by IsPlaying, not by Time.
    EXPECT_EQ(FramesUntilStopped(source), 15);
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_EQ(System().ActiveSourceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.SetLoop(true);
    source.Play();
    World().RunFrames(80);  // 1.333 s: twice round and a third into the clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.0 / 3.0, 1e-4);
    source.SetLoop(false);  // the current pass is the last
    EXPECT_EQ(FramesUntilStopped(source), 10);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.PlayDelayed(0.25f);
    World().RunFrames(14);
    EXPECT_TRUE(source.IsPlaying());  // waiting counts as playing
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_TRUE(Device().LastVoices().empty());  // nothing sounds during the wait
    // The wait of 0.25 s is 15 frames; two more after 14 put the source one frame into the clip,
    // and 29 of its 30 frames remain.
    World().RunFrames(2);
    EXPECT_GT(source.Time(), 0.0);
    EXPECT_EQ(Device().LastVoices().size(), 1u);
    EXPECT_EQ(FramesUntilStopped(source), 29);  // 14 + 2 + 29 = 45 frames = 0.75 s
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.Play();
    World().RunFrames(10);
    source.Pause();
    // 10 of 30 frames have played. The 60 frames run next are twice the clip's length, so a pause
    // that let time through would show.
    double held = source.Time();
    World().RunFrames(60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    EXPECT_DOUBLE_EQ(source.Time(), held);
    ASSERT_EQ(Device().LastVoices().size(), 1u);
    EXPECT_TRUE(Device().LastVoices()[0].paused);  // still on the device, held
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(FramesUntilStopped(source), 20);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndClearsAPause) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.Play();
    World().RunFrames(20);
    source.Pause();
    // The id is taken now because the next frame replaces the voice; a changed id is what marks
    // the restart on the device's side.
    uint64_t firstVoice = Device().LastVoices().at(0).id;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    World().RunFrames(1);
    EXPECT_NE(Device().LastVoices().at(0).id, firstVoice);  // the device starts a new voice
    EXPECT_EQ(FramesUntilStopped(source), 29);
}

// frames is 30 / pitch for the half-second clip: 15 at pitch 2, 60 at 0.5. A pitch of 5 is limited
// to 3 and so takes 10, not 6.
struct PitchCase {
    float pitch;
    int frames;
};
void PrintTo(const PitchCase& row, std::ostream* os) { *os << "pitch " << row.pitch << " for " << row.frames << " frames"; }

class AudioSourcePitch : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitch, ScalesTheTimeTheClipTakes) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.SetPitch(GetParam().pitch);
    source.Play();
    EXPECT_EQ(FramesUntilStopped(source), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioSourcePitch,
                         ::testing::Values(PitchCase{1.0f, 30}, PitchCase{2.0f, 15}, PitchCase{0.5f, 60},
                                           PitchCase{3.0f, 10}, PitchCase{5.0f, 10} /* held to 3 */));

TEST_F(AudioSourceTest, OneShotPlaysOverTheMainClipAndEndsOnItsOwn) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Loop", 1.0));
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    World().RunFrames(6);
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4. Its 0.25 s are 15
    // frames, so it ends after the 1 frame run here and the 14 further down.
    source.PlayOneShot(MakeClip("Ding", 0.25), 0.5f);
    World().RunFrames(1);
    EXPECT_EQ(source.OneShotCount(), 1u);
    EXPECT_NEAR(source.Time(), 7.0 / 60.0, 1e-5);  // the main clip goes on undisturbed
    const auto& voices = Device().LastVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip->Name(), "Loop");
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);
    EXPECT_EQ(voices[1].clip->Name(), "Ding");
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FALSE(voices[1].loop);  // the source's loop is not the one-shot's

    World().RunFrames(14);
    EXPECT_EQ(source.OneShotCount(), 0u);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Device().LastVoices().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingAndStopEndsEverything) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Loop", 1.0));
    source.PlayOneShot(MakeClip("Ding", 0.25));
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(MakeClip("Dong", 0.25));
    // Play adds the main clip without cutting off the two one-shots, which gives three voices;
    // Stop then ends all of them.
    source.Play();
    World().RunFrames(1);
    EXPECT_EQ(Device().LastVoices().size(), 3u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
    World().RunFrames(1);
    EXPECT_TRUE(Device().LastVoices().empty());
}

TEST_F(AudioSourceTest, GameTimeScaleStopsSourcesUnlessTheyIgnorePause) {
    AudioSource& game = MakeSource("Game", MakeClip("Half", 0.5));
    AudioSource& menu = MakeSource("Menu", MakeClip("Half", 0.5));
    menu.SetIgnorePause(true);
    game.Play();
    menu.Play();
    World().GetTime().SetTimeScale(0);
    World().RunFrames(12);
    EXPECT_DOUBLE_EQ(game.Time(), 0.0);
    EXPECT_NEAR(menu.Time(), 0.2, 1e-5);
    const auto& voices = Device().LastVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].rate, 0.0f);  // the device holds it too
    EXPECT_FLOAT_EQ(voices[1].rate, 1.0f);
    World().GetTime().SetTimeScale(1);
    // menu has used 12 of its 30 frames while time stood still, so 18 remain. game starts from 0
    // only now and is 18 frames in when menu ends, hence still playing.
    EXPECT_EQ(FramesUntilStopped(menu), 18);
    EXPECT_TRUE(game.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndDisablingStopsIt) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Half", 0.5));
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(LogHas(LogLevel::Warning, "cannot play on a disabled or inactive source"));

    source.SetEnabled(true);
    source.Play();
    World().RunFrames(3);
    // This time the whole object is switched off rather than the component, and the source stops
    // at once, before a frame runs.
    source.GetSceneObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    World().RunFrames(1);
    EXPECT_TRUE(Device().LastVoices().empty());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheDevice) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Loop", 1.0));
    source.SetLoop(true);
    source.Play();
    World().RunFrames(1);
    EXPECT_EQ(Device().LastVoices().size(), 1u);
    World().Destroy(source.GetSceneObject());
    World().RunFrames(2);
    EXPECT_TRUE(Device().LastVoices().empty());
    EXPECT_EQ(System().ActiveSourceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectThatGoesWhenDone) {
    size_t before = World().ObjectCount();
    engine::SceneObject* object = AudioSource::PlayClipAtPoint(MakeClip("Boom", 0.25), {1, 2, 3}, 0.5f);
    ASSERT_NE(object, nullptr);
    // The raw pointer must not be used once the object is gone, so a Ref is kept to ask whether it
    // still lives. The clip lasts 15 frames: alive after 14, destroyed in the 15th.
    engine::Ref<engine::SceneObject> ref(object);
    EXPECT_EQ(object->Name(), "One shot audio");
    EXPECT_FLOAT_EQ(object->GetTransform().Position().y, 2.0f);
    EXPECT_EQ(World().ObjectCount(), before + 1);
    World().RunFrames(14);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_FLOAT_EQ(Device().LastVoices().at(0).gain, 0.5f);
    World().RunFrames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(World().ObjectCount(), before);
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
}

TEST_F(AudioSourceTest, EveryPlayIsLoggedWithClipObjectAndFrame) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Music", 1.0));
    World().RunFrames(2);
    source.Play();
    World().RunFrames(1);
    source.PlayOneShot(MakeClip("Ding", 0.1));
    // Logged at the call with its delay, not when the sound starts: no frame runs after this, yet
    // the record is there.
    source.PlayDelayed(0.5f);
    AudioSource::PlayClipAtPoint(MakeClip("Boom", 0.1), {0, 0, 0});

    const auto& log = System().PlayLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].clip, "Music");
    EXPECT_EQ(log[0].object, "Speaker");
    EXPECT_EQ(log[0].frame, 2);
    EXPECT_EQ(log[0].kind, AudioPlayKind::Play);
    EXPECT_EQ(log[1].clip, "Ding");
    EXPECT_EQ(log[1].kind, AudioPlayKind::OneShot);
    EXPECT_EQ(log[1].frame, 3);
    EXPECT_FLOAT_EQ(log[2].delay, 0.5f);
    EXPECT_EQ(log[3].clip, "Boom");
    EXPECT_EQ(log[3].object, "One shot audio");
    EXPECT_EQ(log[3].kind, AudioPlayKind::AtPoint);
    EXPECT_STREQ(engine::AudioPlayKindName(log[3].kind), "AtPoint");
}

TEST_F(AudioSourceTest, PlayLogKeepsTheMostRecentEntries) {
    AudioSource& source = MakeSource("Speaker", MakeClip("Ding", 0.1));
    // With room for 3, five plays push out Ding0 and Ding1; Ding2 becomes the oldest kept, and the
    // 2 lost are counted.
    System().SetPlayLogLimit(3);
    for (int i = 0; i < 5; ++i) source.PlayOneShot(MakeClip("Ding" + std::to_string(i), 0.1));
    ASSERT_EQ(System().PlayLog().size(), 3u);
    EXPECT_EQ(System().PlayLog().front().clip, "Ding2");
    EXPECT_EQ(System().DroppedPlayRecords(), 2u);
}

TEST_F(AudioSourceTest, EmptyClipsWarnAndPlayNothing) {
    AudioSource& source = MakeSource("Speaker", nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(LogHas(LogLevel::Warning, "no clip to play"));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "PlayOneShot was given no clip"));
    EXPECT_TRUE(System().PlayLog().empty());
}

TEST(AudioSourceWithoutSystemTest, WarnsOnceThatNothingAdvances) {
    // A world with the audio types but no AudioSystem, hence no AudioWorldTest fixture. Nothing
    // moves the clip on, so after 60 frames, twice its length, it still counts as playing, and the
    // second Play must not repeat the warning.
    testsupport::TestWorld test({.types = engine::RegisterAudioTypes, .engineTypes = false});
    engine::World& world = test.World();
    auto* source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source->SetClip(MakeClip("Half", 0.5));
    source->Play();
    source->Play();
    world.RunFrames(60);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(test.Log().Count(LogLevel::Warning, "no AudioSystem"), 1);
}

}  // namespace
}  // namespace audiotest

namespace audiotest {
namespace {

class AudioClipFieldTest : public AudioWorldTest {
protected:
    // Returns the load error, or an empty string if the object was built. clipJson is pasted in as
    // raw JSON, so a path has to bring its own quotes, and null or a number can be tried too.
    std::string Error(const std::string& clipJson) {
        try {
            Instantiate(R"({"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false, "clip": )" +
                        clipJson + "}]}");
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(AudioClipFieldTest, ResourcePathLoadsTheWavUnderAudio) {
    m_assets.WriteBytes("Audio/Beep.wav", WavBytes(WavSpec{}));
    auto& object = Instantiate(R"({"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false,
                                   "clip": "Audio/Beep", "pitch": 2, "loop": true, "ignorePause": true}]})");
    auto* source = object.GetComponent<engine::AudioSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "Beep");
    EXPECT_EQ(source->Clip()->Frames(), 4u);
    EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IgnorePause());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Error("null"), "");
}

TEST_F(AudioClipFieldTest, BadReferencesNameTheTemplateFieldAndFile) {
    // The lambda is called on the spot to give a default WavSpec with only format changed, so the
    // sample format is the only difference from the Beep file used above.
    m_assets.WriteBytes("Audio/Float.wav", WavBytes([] {
        WavSpec s;
        s.format = 3;
        return s;
    }()));
    std::string where = "test.json: object 'Speaker': component 'AudioSource': field 'clip': ";
    std::string missing = Error("\"Audio/Missing\"");
    // Position 0 makes rfind test for a prefix: the error has to begin with the template, object,
    // component and field, and the file at fault comes after that.
    EXPECT_EQ(missing.rfind(where + "cannot load audio clip: ", 0), 0u) << missing;
    EXPECT_NE(missing.find(m_assets.Root() + "/Audio/Missing.wav: no audio clip file"), std::string::npos) << missing;
    std::string broken = Error("\"Audio/Float\"");
    EXPECT_NE(broken.find("Audio/Float.wav: sample format 3 (IEEE float) is not supported"), std::string::npos) << broken;
    // These two are refused for their form: a path that climbs upwards with two dots, and a number
    // where a string belongs.
    EXPECT_NE(Error("\"../Secrets\"").find("is not a resource path"), std::string::npos);
    EXPECT_NE(Error("7").find("expected the resource path of an audio clip"), std::string::npos);
}

}  // namespace
}  // namespace audiotest
