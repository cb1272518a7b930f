// Checks the sounds and the mixer committed under assets/Audio (made by tools/sounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavDecoder.h"
#include "support/CasePrinting.h"

namespace audiotest {
namespace {

// Picks the rate and length limits a sound is held to. Looping is a separate flag in SoundCase
// because effects can loop too: FuseHiss and Pour are short effects that must still join end to
// start.
enum class Kind {
    Effect,     // a sound effect under 1.5 s at 44100 Hz
    MenuMusic,  // the menu's music: a 16000 Hz loop of 8..16 s (the game has no menu screen)
    GameMusic,  // a level's music: a 16000 Hz loop of a minute or more, varied (see below)
};

// One row of the sound table. The name serves as file stem, clip name and test name suffix, so it
// must be unique and hold only characters gtest accepts.
struct SoundCase {
    const char* name;
    Kind kind;
    bool loops;  // must join end to start without a jump
};
using testsupport::PrintTo;  // rows print their name in listings

std::string AssetFile(const std::string& name) { return std::string(FUSELINE_ASSET_DIR) + "/Audio/" + name + ".wav"; }

class AudioAssets : public ::testing::TestWithParam<SoundCase> {};

// The limits are checked with EXPECT, so a wrong rate or length does not hide a bad peak or seam
// in the same file.
TEST_P(AudioAssets, DecodesAndStaysBelowFullScale) {
    const SoundCase& c = GetParam();
    engine::AudioClip clip = engine::WavDecoder::DecodeFile(AssetFile(c.name), c.name);
    EXPECT_EQ(clip.Channels(), 1);
    if (c.kind == Kind::GameMusic) {
        EXPECT_EQ(clip.Frequency(), 16000);
        EXPECT_GE(clip.LengthSeconds(), 60.0);
        EXPECT_LE(clip.LengthSeconds(), 90.0) << "the repository carries every second of it";
    } else if (c.kind == Kind::MenuMusic) {
        EXPECT_EQ(clip.Frequency(), 16000);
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
        // In a loop the last sample is followed by the first, so the seam is one more step between
        // neighbours and may be no larger than the largest step inside the clip. With a largest
        // step of 0.05, ends at 0.02 and -0.02 pass (0.04), while 0.05 and -0.05 fail (0.10).
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the loop's seam jumps";
    } else {
        EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts without a click";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends without a click";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, AudioAssets,
    ::testing::Values(SoundCase{"Example", Kind::Effect, false}, SoundCase{"ButtonPositive", Kind::Effect, false},
                      SoundCase{"ButtonNegative", Kind::Effect, false}, SoundCase{"AutoButton", Kind::Effect, false},
                      SoundCase{"UpgradeButton", Kind::Effect, false}, SoundCase{"Talk", Kind::Effect, false},
                      SoundCase{"NewRecord", Kind::Effect, false}, SoundCase{"PrizeBoxCoins", Kind::Effect, false},
                      SoundCase{"PrizeBoxTopReward", Kind::Effect, false},
                      SoundCase{"PrizeBoxKeyUnlocked", Kind::Effect, false}, SoundCase{"MusicMain", Kind::GameMusic, true},
                      SoundCase{"MusicBlast", Kind::GameMusic, true}, SoundCase{"MusicMenu", Kind::MenuMusic, true},
                      SoundCase{"Explosion", Kind::Effect, false}, SoundCase{"FuseHiss", Kind::Effect, true},
                      SoundCase{"CannonShot", Kind::Effect, false}, SoundCase{"FenceBreak", Kind::Effect, false},
                      SoundCase{"Ignite", Kind::Effect, false}, SoundCase{"Pour", Kind::Effect, true},
                      SoundCase{"LevelWin", Kind::Effect, false}, SoundCase{"LevelLose", Kind::Effect, false}),
    [](const ::testing::TestParamInfo<SoundCase>& paramInfo) { return std::string(paramInfo.param.name); });

// A level's music does not go round a short loop: cut into quarters (16 s each), no quarter is a
// near copy of another (the difference of two is at least a quarter of their loudness), and the
// two tracks are not one another.
TEST(GameMusicTest, EachTrackVariesOverItsMinuteAndTheBlastLevelsSoundTheirOwn) {
    // The lambda returns by value, so the samples are copied out before the temporary clip is
    // gone.
    auto samples = [](const char* name) { return engine::WavDecoder::DecodeFile(AssetFile(name), name).Samples(); };
    // Root mean square of s over [from, to) or, when minus is given, of its difference from an
    // equally long stretch of minus that starts at offset. With from 4 and offset 12, s[4] is
    // paired with (*minus)[12]. The range must not be empty, since the sum is divided by its
    // length.
    auto rms = [](const std::vector<float>& s, size_t from, size_t to, const std::vector<float>* minus, size_t offset) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) {
            double d = s[i] - (minus ? (*minus)[i - from + offset] : 0.0);
            sum += d * d;
        }
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    const std::vector<float> main = samples("MusicMain"), blast = samples("MusicBlast");
    for (const auto* track : {&main, &blast}) {
        // Integer division leaves up to three samples at the end out of the comparison and keeps
        // the fourth quarter in bounds.
        const size_t quarter = track->size() / 4;
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) {
                const double loudness = rms(*track, a * quarter, (a + 1) * quarter, nullptr, 0);
                const double difference = rms(*track, a * quarter, (a + 1) * quarter, track, b * quarter);
                // Identical quarters would give a difference of 0, and unrelated ones of equal
                // loudness about 1.41 times that loudness, so a limit of 0.25 catches only near
                // copies.
                EXPECT_GT(difference, 0.25 * loudness) << (track == &main ? "MusicMain" : "MusicBlast") << ": quarters "
                                                       << a << " and " << b << " are nearly the same";
            }
    }
    const size_t common = std::min(main.size(), blast.size());
    EXPECT_GT(rms(main, 0, common, &blast, 0), 0.5 * rms(main, 0, common, nullptr, 0));
}

class MainMixerTest : public AudioWorldTest {};

TEST_F(MainMixerTest, ListsMasterMusicSfxAndMutesAsTheSnapshotsAreNamed) {
    // A library rooted at the shipped assets, so the test reads the real MainMixer and not a file
    // written by the fixture.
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
        // A gain of 0.1 is -20 dB, which separates a group that sounds from a muted one without
        // fixing its exact level.
        EXPECT_EQ(groups[1].Gain() > 0.1f, e.music) << e.snapshot;
        EXPECT_EQ(groups[2].Gain() > 0.1f, e.sfx) << e.snapshot;
        // Gains pass through parents, so Master has to stay near full volume for the muting to
        // come from Music and SFX themselves.
        EXPECT_GT(groups[0].Gain(), 0.9f) << e.snapshot;
    }
}

}  // namespace
}  // namespace audiotest
