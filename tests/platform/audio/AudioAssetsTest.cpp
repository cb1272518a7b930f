// Checks the sounds and the mixer committed under assets/Audio (made by tools/sounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavDecoder.h"
#include "support/CasePrinting.h"

namespace audiotest {
namespace {

struct SoundCase {
    const char* name;
    bool music;  // a 22050 Hz loop of 8..16 s; otherwise a sound effect under 1.5 s at 44100 Hz
    bool loops;  // must join end to start without a jump
};
using testsupport::PrintTo;  // rows print their name in listings

std::string AssetFile(const std::string& name) { return std::string(FUSELINE_ASSET_DIR) + "/Audio/" + name + ".wav"; }

class AudioAssets : public ::testing::TestWithParam<SoundCase> {};

TEST_P(AudioAssets, DecodesAndStaysBelowFullScale) {
    const SoundCase& c = GetParam();
    engine::AudioClip clip = engine::WavDecoder::DecodeFile(AssetFile(c.name), c.name);
    EXPECT_EQ(clip.Channels(), 1);
    if (c.music) {
        EXPECT_EQ(clip.Frequency(), 22050);
        EXPECT_GE(clip.LengthSeconds(), 8.0);
        EXPECT_LE(clip.LengthSeconds(), 16.0);
    } else {
        EXPECT_EQ(clip.Frequency(), 44100);
        EXPECT_LT(clip.LengthSeconds(), 1.5);
        EXPECT_GT(clip.LengthSeconds(), 0.05);
    }
    const auto& s = clip.Samples();
    float peak = 0;
    float largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        if (i > 0) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_LT(peak, 0.9f) << "headroom below full scale";
    EXPECT_GT(peak, 0.1f) << "audible";
    if (c.loops) {
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the loop's seam jumps";
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts without a click";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends without a click";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, AudioAssets,
    ::testing::Values(SoundCase{"Example", false, false}, SoundCase{"ButtonPositive", false, false},
                      SoundCase{"ButtonNegative", false, false}, SoundCase{"AutoButton", false, false},
                      SoundCase{"UpgradeButton", false, false}, SoundCase{"Talk", false, false},
                      SoundCase{"NewRecord", false, false}, SoundCase{"PrizeBoxCoins", false, false},
                      SoundCase{"PrizeBoxTopReward", false, false}, SoundCase{"PrizeBoxKeyUnlocked", false, false},
                      SoundCase{"MusicMain", true, true}, SoundCase{"MusicMenu", true, true},
                      SoundCase{"Explosion", false, false}, SoundCase{"FuseHiss", false, true},
                      SoundCase{"CannonShot", false, false}, SoundCase{"FenceBreak", false, false},
                      SoundCase{"Ignite", false, false}, SoundCase{"Pour", false, true},
                      SoundCase{"LevelWin", false, false}, SoundCase{"LevelLose", false, false}),
    [](const ::testing::TestParamInfo<SoundCase>& paramInfo) { return std::string(paramInfo.param.name); });

class MainMixerTest : public AudioWorldTest {};

TEST_F(MainMixerTest, ListsMasterMusicSfxAndMutesAsTheSnapshotsAreNamed) {
    engine::TemplateLibrary library(Registry(), FUSELINE_ASSET_DIR);
    auto mixer = engine::AudioMixer::Load(library, "Audio/MainMixer");
    auto groups = mixer->FindMatchingGroups("");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name(), "Master");
    EXPECT_EQ(groups[1].Name(), "Music");
    EXPECT_EQ(groups[2].Name(), "SFX");

    struct Expect {
        const char* snapshot;
        bool music;
        bool sfx;
    };
    for (Expect e : {Expect{"None", false, false}, Expect{"Music", true, false}, Expect{"SFX", false, true},
                     Expect{"All", true, true}}) {
        auto snapshot = mixer->FindSnapshot(e.snapshot);
        ASSERT_TRUE(snapshot) << e.snapshot;
        snapshot.TransitionTo(0);
        EXPECT_EQ(groups[1].Gain() > 0.1f, e.music) << e.snapshot;
        EXPECT_EQ(groups[2].Gain() > 0.1f, e.sfx) << e.snapshot;
        EXPECT_GT(groups[0].Gain(), 0.9f) << e.snapshot;
    }
}

}  // namespace
}  // namespace audiotest
