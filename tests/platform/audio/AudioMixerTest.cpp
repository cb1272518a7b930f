/*
 * Tests the mixer from its JSON file to the gain a voice gets on the device. LoadMixer writes a
 * small mixer file into the test's asset folder and loads it through the world's template library;
 * the tests then move between snapshots, run frames and read volumes in decibels or gains as
 * factors. A group's volume comes from the snapshot in force, or from the group itself when the
 * snapshot does not list it, unless an exposed value overrides both; its gain also includes its
 * parents. A table of malformed files checks the error text.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "support/CasePrinting.h"

namespace audiotest {
namespace {

using engine::AudioMixer;
using engine::AudioMixerSnapshot;

// Tests address the snapshots by index as well as by name, so their order matters: 0 is All, 1 is
// None, 2 is Quiet. SFX names no parent and Master no volume, which lets the tests check both
// defaults.
constexpr const char* MIXER = R"({
  "type": "AudioMixer",
  "groups": [
    {"name": "Master"},
    {"name": "Music", "parent": "Master", "exposedName": "MusicVolume"},
    {"name": "SFX", "volume": -6}
  ],
  "snapshots": [
    {"name": "All"},
    {"name": "None", "volumes": [{"group": "Music", "volume": -80}, {"group": "SFX", "volume": -80}]},
    {"name": "Quiet", "volumes": [{"group": "Master", "volume": -20}]}
  ],
  "startSnapshot": "All"
})";

class AudioMixerTest : public AudioWorldTest {
protected:
    // The file must be on disk before Load reads it, and templates that name Audio/Mixer as their
    // output need this call first. Pass other JSON only on the first load in a test, because the
    // library hands back the mixer it already holds for that path.
    std::shared_ptr<AudioMixer> LoadMixer(const std::string& json = MIXER) {
        m_assets.Write("Audio/Mixer.json", json);
        return AudioMixer::Load(World().Templates(), "Audio/Mixer");
    }
    std::vector<float> Volumes(const AudioMixer& mixer) {
        std::vector<float> out;
        for (const auto& [name, volume] : mixer.GroupVolumes()) out.push_back(volume);
        return out;
    }
};

TEST_F(AudioMixerTest, GroupsComeInConfiguredOrderWithTheirPaths) {
    auto mixer = LoadMixer();
    auto groups = mixer->FindMatchingGroups("");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name(), "Master");
    EXPECT_EQ(groups[1].Name(), "Music");
    EXPECT_EQ(groups[2].Name(), "SFX");
    EXPECT_EQ(mixer->GroupPath(2), "Master/SFX");  // no parent named: under the first group
    EXPECT_EQ(mixer->GroupParent(0), -1);
    auto music = mixer->FindMatchingGroups("Master/Mus");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].Index(), 1);
    EXPECT_TRUE(mixer->FindMatchingGroups("Drums").empty());
    EXPECT_FALSE(mixer->FindGroup("Drums"));
    EXPECT_EQ(mixer.get(), AudioMixer::Load(World().Templates(), "Audio/Mixer").get());  // one per library
}

TEST_F(AudioMixerTest, StartSnapshotAndGainsThroughParents) {
    auto mixer = LoadMixer();
    EXPECT_EQ(mixer->CurrentSnapshot(), 0);
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{0, 0, -6}));  // "All" sets nothing: groups' own volumes
    mixer->TransitionTo(2, 0);  // Quiet: Master -20 dB
    EXPECT_FLOAT_EQ(mixer->GroupGain(0), 0.1f);
    // Gains multiply down the tree: SFX at -6 dB is 0.501187 and Master at -20 dB is 0.1, so SFX
    // comes out at about 0.0501, the same as -26 dB.
    EXPECT_NEAR(mixer->GroupGain(2), 0.1f * 0.501187f, 1e-6);
    mixer->FindSnapshot("None").TransitionTo(0);
    EXPECT_FLOAT_EQ(mixer->GroupGain(1), 0.0f);  // -80 dB is silence
    // None does not list Master, so Master goes back to its own 0 dB instead of keeping the -20 dB
    // that Quiet gave it.
    EXPECT_FLOAT_EQ(mixer->GroupGain(0), 1.0f);
}

TEST_F(AudioMixerTest, TransitionMovesLinearlyInDecibelsOverGameTime) {
    auto mixer = LoadMixer();
    mixer->FindSnapshot("None").TransitionTo(1.0f);
    EXPECT_TRUE(mixer->InTransition());
    EXPECT_FLOAT_EQ(mixer->GroupVolume(1), 0.0f);  // nothing moves within the frame it was asked
    // Thirty frames at 60 a second are half the transition. Music is halfway from 0 to -80, at
    // -40; SFX starts at -6 and has 74 dB to go, so it stands at -6 - 37 = -43.
    World().RunFrames(30);
    EXPECT_NEAR(mixer->GroupVolume(1), -40.0f, 0.01f);
    EXPECT_NEAR(mixer->GroupVolume(2), -43.0f, 0.01f);
    // A new transition starts from where the volumes are now.
    mixer->FindSnapshot("All").TransitionTo(0.5f);
    // Half of the new 0.5 s, so Music has gone from -40 halfway to 0.
    World().RunFrames(15);
    EXPECT_NEAR(mixer->GroupVolume(1), -20.0f, 0.01f);
    World().RunFrames(15);
    EXPECT_FALSE(mixer->InTransition());
    EXPECT_EQ(Volumes(*mixer), (std::vector<float>{0, 0, -6}));
}

TEST_F(AudioMixerTest, ZeroOrNegativeTimeSetsVolumesAtOnce) {
    auto mixer = LoadMixer();
    for (float seconds : {0.0f, -1.0f}) {
        mixer->TransitionTo(1, seconds);
        EXPECT_FLOAT_EQ(mixer->GroupVolume(1), -80.0f) << seconds;
        mixer->TransitionTo(0, seconds);
        EXPECT_FLOAT_EQ(mixer->GroupVolume(1), 0.0f) << seconds;
    }
}

TEST_F(AudioMixerTest, NormalModeStandsStillWhileTimeIsStoppedUnscaledDoesNot) {
    auto normal = LoadMixer();
    // Replacing zero characters inserts the field in front of startSnapshot. A path of its own
    // makes this a second mixer rather than the one already loaded.
    m_assets.Write("Audio/Unscaled.json", std::string(MIXER).replace(std::string(MIXER).find("\"startSnapshot\""), 0,
                                                                      "\"updateMode\": \"UnscaledTime\", "));
    auto unscaled = AudioMixer::Load(World().Templates(), "Audio/Unscaled");
    World().GetTime().SetTimeScale(0);
    normal->TransitionTo(1, 1.0f);
    unscaled->TransitionTo(1, 1.0f);
    World().RunFrames(60);
    EXPECT_FLOAT_EQ(normal->GroupVolume(1), 0.0f);
    EXPECT_NEAR(unscaled->GroupVolume(1), -80.0f, 0.01f);
}

TEST_F(AudioMixerTest, WeightedBlendOfSnapshots) {
    auto mixer = LoadMixer();
    std::vector<AudioMixerSnapshot> both = {mixer->FindSnapshot("All"), mixer->FindSnapshot("None")};
    mixer->TransitionToSnapshots(both, {3.0f, 1.0f}, 0);
    // Weights are normalised by their sum, so 3 and 1 become 0.75 and 0.25, and the blend is made
    // in decibels: Music gets 0.75 * 0 + 0.25 * -80 = -20, SFX -4.5 - 20 = -24.5.
    EXPECT_FLOAT_EQ(mixer->GroupVolume(1), -20.0f);
    EXPECT_FLOAT_EQ(mixer->GroupVolume(2), 0.75f * -6.0f + 0.25f * -80.0f);
    EXPECT_EQ(mixer->CurrentSnapshot(), -1);

    // Each case breaks one rule: as many weights as snapshots, a sum above zero to divide by, no
    // negative weight even where the sum is positive, and snapshots that belong to this mixer.
    EXPECT_THROW(mixer->TransitionToSnapshots(both, {1.0f}, 0), std::invalid_argument);
    EXPECT_THROW(mixer->TransitionToSnapshots(both, {0.0f, 0.0f}, 0), std::invalid_argument);
    EXPECT_THROW(mixer->TransitionToSnapshots(both, {-1.0f, 2.0f}, 0), std::invalid_argument);
    auto other = AudioMixer::Create({{"Master", "", 0, ""}}, {{"Only", {}}});
    EXPECT_THROW(mixer->TransitionToSnapshots({other->FindSnapshot("Only")}, {1.0f}, 0), std::invalid_argument);
    EXPECT_THROW(mixer->TransitionTo(3, 0), std::out_of_range);
}

TEST_F(AudioMixerTest, ExposedVolumeOverridesSnapshotsUntilCleared) {
    auto mixer = LoadMixer();
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
    // None would take Music to -80, yet the exposed value stays in force. The snapshot's volume is
    // still tracked underneath, so clearing the value brings -80 at once, without a new
    // transition.
    mixer->TransitionTo(1, 0);
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -12.0f);
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(mixer->GroupVolume(1), -80.0f);
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_FALSE(mixer->GetFloat("", value));
}

TEST_F(AudioMixerTest, SourcesOutputThroughTheirGroupToTheDevice) {
    LoadMixer();
    m_assets.WriteBytes("Audio/Beep.wav", WavBytes(WavSpec{}));
    engine::SceneObject& object = Instantiate(R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Audio/Beep", "volume": 0.5, "loop": true,
         "output": {"mixer": "Audio/Mixer", "group": "SFX"}}]})");
    auto* source = object.GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source->IsPlaying());  // playOnAwake
    EXPECT_EQ(source->Output().Name(), "SFX");
    // The device learns of voices when a frame runs, so each change of volume needs a frame before
    // the gain is read: first 0.5 * 0.501187 = 0.2506, then a tenth of that once Quiet lowers
    // Master.
    World().RunFrames(1);
    ASSERT_EQ(Device().LastVoices().size(), 1u);
    EXPECT_NEAR(Device().LastVoices()[0].gain, 0.5f * 0.501187f, 1e-6);
    source->Output().Mixer()->FindSnapshot("Quiet").TransitionTo(0);
    World().RunFrames(1);
    EXPECT_NEAR(Device().LastVoices()[0].gain, 0.5f * 0.501187f * 0.1f, 1e-6);
    EXPECT_EQ(System().PlayLog().at(0).group, "SFX");
}

TEST_F(AudioMixerTest, DecibelConversions) {
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(0), 1.0f);
    // Gain is 10 to the power dB / 20, so -6 gives 10^-0.3 = 0.501187, and an exact half lies at
    // -6.0206. By the formula -80 would still be 0.0001; it is treated as the floor, meaning
    // silence, and so zero gain maps back to -80 instead of minus infinity.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-6), 0.501187f, 1e-6);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToGain(-80), 0.0f);
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-4);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0), -80.0f);
}

struct BadMixer {
    const char* name;
    const char* json;
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

class AudioMixerRejects : public AudioMixerTest, public ::testing::WithParamInterface<BadMixer> {};

TEST_P(AudioMixerRejects, NamingTheFileAndField) {
    m_assets.Write("Audio/Mixer.json", GetParam().json);
    std::string file = m_assets.Root() + "/Audio/Mixer.json";
    try {
        AudioMixer::Load(World().Templates(), "Audio/Mixer");
        // FAIL returns from the test, so the second load below runs only after the first was
        // refused.
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        std::string error = e.what();
        // rfind with position 0 looks only at the start, so this checks that the message begins
        // with the file's path.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    }
    // Asking again gives the same answer: a broken asset never turns usable.
    EXPECT_THROW(AudioMixer::Load(World().Templates(), "Audio/Mixer"), engine::ContentError);
}

// A parent has to be listed before its child, which also keeps the tree free of cycles; volumes of
// 30 and -100 dB lie outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, AudioMixerRejects,
    ::testing::Values(
        BadMixer{"NoGroups", R"({"type": "AudioMixer", "groups": []})", "a mixer needs at least one group"},
        BadMixer{"Duplicate", R"({"type": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Master"}]})",
                 "field 'groups[1]': group 'Master' is listed twice"},
        BadMixer{"Unnamed", R"({"type": "AudioMixer", "groups": [{"name": ""}]})", "field 'groups[0]': a group needs a name"},
        BadMixer{"UnknownParent",
                 R"({"type": "AudioMixer", "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Effects"}]})",
                 "field 'groups[1].parent': 'Effects' is not a group listed before 'SFX'"},
        BadMixer{"RootWithParent", R"({"type": "AudioMixer", "groups": [{"name": "Master", "parent": "Master"}]})",
                 "the first group is the root"},
        BadMixer{"LoudGroup", R"({"type": "AudioMixer", "groups": [{"name": "Master", "volume": 30}]})",
                 "field 'groups[0].volume': volume 30"},
        BadMixer{"SnapshotGroup",
                 R"({"type": "AudioMixer", "groups": [{"name": "Master"}],
                     "snapshots": [{"name": "A", "volumes": [{"group": "Muzak", "volume": 0}]}]})",
                 "field 'snapshots[0].volumes[0]': snapshot 'A' names no group of this mixer: 'Muzak'"},
        BadMixer{"SnapshotTwice",
                 R"({"type": "AudioMixer", "groups": [{"name": "Master"}], "snapshots": [{"name": "A"}, {"name": "A"}]})",
                 "field 'snapshots[1]': snapshot 'A' is listed twice"},
        BadMixer{"QuietSnapshot",
                 R"({"type": "AudioMixer", "groups": [{"name": "Master"}],
                     "snapshots": [{"name": "A", "volumes": [{"group": "Master", "volume": -100}]}]})",
                 "volume -100"},
        BadMixer{"StartSnapshot", R"({"type": "AudioMixer", "groups": [{"name": "Master"}], "startSnapshot": "Loud"})",
                 "field 'startSnapshot': no snapshot 'Loud'"},
        BadMixer{"ExposedTwice",
                 R"({"type": "AudioMixer", "groups": [{"name": "Master", "exposedName": "V"}, {"name": "B", "exposedName": "V"}]})",
                 "exposed name 'V' is used twice"},
        BadMixer{"UnknownField", R"({"type": "AudioMixer", "groups": [{"name": "Master", "gain": 1}]})", "unknown field"}),
    [](const ::testing::TestParamInfo<BadMixer>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(AudioMixerTest, TemplateFieldsNameMissingGroupsAndSnapshots) {
    LoadMixer();
    // Returns the text of the content error, or an empty string when the object was built, in
    // which case the searches below fail the test.
    auto error = [&](const std::string& json) {
        try {
            Instantiate(json);
        } catch (const engine::ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    std::string group = error(R"({"name": "S", "components": [{"type": "AudioSource",
        "output": {"mixer": "Audio/Mixer", "group": "Drums"}}]})");
    EXPECT_NE(group.find("test.json: object 'S': component 'AudioSource': field 'output': audio mixer 'Audio/Mixer' has no group 'Drums'"),
              std::string::npos)
        << group;
    std::string shape = error(R"({"name": "S", "components": [{"type": "AudioSource", "output": "Audio/Mixer"}]})");
    EXPECT_NE(shape.find("expected {\"mixer\": \"Audio/Name\", \"group\": name}"), std::string::npos) << shape;
    std::string mixer = error(R"({"name": "S", "components": [{"type": "AudioSource",
        "output": {"mixer": "Audio/Nope", "group": "SFX"}}]})");
    EXPECT_NE(mixer.find("cannot load audio mixer"), std::string::npos) << mixer;
    EXPECT_NE(mixer.find("Audio/Nope.json"), std::string::npos) << mixer;
}

}  // namespace
}  // namespace audiotest
