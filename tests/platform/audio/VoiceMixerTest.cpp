/*
 * Feeds the mixer small synthetic clips and checks the samples it writes. A test hands Update the
 * whole list of wanted voices and then pulls frames through Mix. The mixer carries each voice's
 * position and gain from one call to the next, so the order of Update and Mix calls matters. With
 * clip and output both at 1000 Hz, one frame is one millisecond and an expected value can be read
 * straight off the clip.
 */
#include "platform/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/audio/AudioTestSupport.h"

namespace audiotest {
namespace {

using engine::DeviceVoice;
using engine::VoiceMixer;

// A mono clip at 1000 Hz whose sample i is i / frames (a ramp), so positions can be read back.
engine::AudioClipRef Ramp(size_t frames) {
    std::vector<float> samples(frames);
    // The divisor is the frame count, so the last sample stays below 1: Ramp(100) ends at 0.99.
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<const engine::AudioClip>("Ramp", 1, 1000, std::move(samples));
}

DeviceVoice Voice(uint64_t id, engine::AudioClipRef clip, float gain = 1, float rate = 1, bool loop = false) {
    DeviceVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.gain = gain;
    v.rate = rate;
    v.loop = loop;
    return v;
}

// The buffer starts at 99 so that a sample the mixer leaves unwritten fails a check instead of
// passing as silence. Its size is frames times channels, and stereo output is interleaved.
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames * mixer.OutputChannels()), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixerTest, PlaysAClipAtItsGainAndStopsAtTheEnd) {
    VoiceMixer mixer(1000, 1);
    mixer.Update({Voice(1, Ramp(100), 0.5f)});
    auto out = Mix(mixer, 120);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Frame 40 of the ramp is 40/100 = 0.4, halved by the gain.
    EXPECT_FLOAT_EQ(out[40], 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(out[99], 0.5f * 0.99f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    // Still submitted but finished: it is not started again.
    mixer.Update({Voice(1, Ramp(100), 0.5f)});
    auto after = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(*std::max_element(after.begin(), after.end()), 0.0f);
}

TEST(VoiceMixerTest, PitchTwoReadsEverySecondFrameAndEndsInHalfTheTime) {
    VoiceMixer mixer(1000, 1);
    mixer.Update({Voice(1, Ramp(100), 0.5f, 2.0f)});
    auto out = Mix(mixer, 60);
    // At rate 2, output frame 10 reads clip frame 20: 0.2 x 0.5 = 0.1. Frame 49 reads clip frame
    // 98, and frame 50 would need clip frame 100, which is past the end.
    EXPECT_FLOAT_EQ(out[10], 0.1f);
    EXPECT_FLOAT_EQ(out[49], 0.49f);
    EXPECT_FLOAT_EQ(out[50], 0.0f);
}

TEST(VoiceMixerTest, ResamplesBetweenClipAndOutputRates) {
    VoiceMixer mixer(2000, 1);  // clip at 1000 Hz: each clip frame lasts two output frames
    mixer.Update({Voice(1, Ramp(100), 0.5f)});
    auto out = Mix(mixer, 200);
    EXPECT_FLOAT_EQ(out[20], 0.05f);
    EXPECT_FLOAT_EQ(out[21], 0.0525f);  // interpolated half-way
    // Output frame 199 is clip position 99.5. No clip frame follows to blend with, so the last
    // sample is held: 0.99 x 0.5 = 0.495.
    EXPECT_FLOAT_EQ(out[199], 0.495f);
}

TEST(VoiceMixerTest, LoopingWrapsToTheStart) {
    VoiceMixer mixer(1000, 1);
    mixer.Update({Voice(1, Ramp(100), 1, 1, true)});
    auto out = Mix(mixer, 250);
    // Frame 130 is 30 frames into the second pass, and frame 249 is 49 frames into the third.
    EXPECT_FLOAT_EQ(out[130], 0.3f);
    EXPECT_FLOAT_EQ(out[249], 0.49f);
}

TEST(VoiceMixerTest, LoudSumsAreLimitedBelowFullScaleQuietOnesPassUntouched) {
    struct Case {
        float a, b, low, high;
    };
    // Sums of magnitude 0.7 and 0.8 must pass within 0.0001. 0.8 + 0.4 = 1.2 must be squeezed to
    // between 0.98 and 1, and even 3 + 3 = 6 may not exceed 1.
    for (Case c : {Case{0.3f, 0.4f, 0.6999f, 0.7001f}, Case{-0.4f, -0.4f, -0.8001f, -0.7999f}, Case{0.8f, 0.4f, 0.98f, 1.0f},
                   Case{-0.9f, -0.9f, -1.0f, -0.99f}, Case{3.0f, 3.0f, 0.999f, 1.0f}}) {
        VoiceMixer mixer(1000, 1);
        mixer.Update({Voice(1, MakeClip("A", 0.1, 1000, c.a)), Voice(2, MakeClip("B", 0.1, 1000, c.b))});
        float out = Mix(mixer, 10)[5];
        EXPECT_GE(out, c.low) << c.a << " + " << c.b;
        EXPECT_LE(out, c.high) << c.a << " + " << c.b;
    }
}

TEST(VoiceMixerTest, VoicesThatLeaveFadeOutInsteadOfClicking) {
    VoiceMixer mixer(1000, 1);
    auto flat = MakeClip("Flat", 1.0, 1000, 0.5f);
    mixer.Update({Voice(1, flat)});
    Mix(mixer, 10);
    // Leaving voice 1 out of the list stops it. It must still sound at first, below its old 0.5,
    // then sink without rising, and be gone from the voice count once these 20 frames are mixed.
    mixer.Update({});
    auto out = Mix(mixer, 20);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(out[0], 0.5f);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_FLOAT_EQ(out[19], 0.0f);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(VoiceMixerTest, GainChangesRampToTheNewValue) {
    VoiceMixer mixer(1000, 1);
    auto flat = MakeClip("Flat", 1.0, 1000, 1.0f);
    mixer.Update({Voice(1, flat, 1.0f)});
    Mix(mixer, 10);
    mixer.Update({Voice(1, flat, 0.0f)});
    auto out = Mix(mixer, 10);
    // The first frame already includes one step, so frame i holds 1 - 0.2 x (i + 1) and frame 4
    // reaches the target.
    EXPECT_NEAR(out[0], 0.8f, 1e-5);  // 5 ms ramp at 1000 Hz: 0.2 per frame
    EXPECT_NEAR(out[3], 0.2f, 1e-5);
    EXPECT_NEAR(out[4], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(out[5], 0.0f);
}

TEST(VoiceMixerTest, PausedVoiceHoldsItsPlaceAndResumes) {
    VoiceMixer mixer(1000, 1);
    DeviceVoice v = Voice(1, Ramp(1000));
    mixer.Update({v});
    Mix(mixer, 100);
    v.paused = true;
    mixer.Update({v});
    auto paused = Mix(mixer, 50);
    EXPECT_FLOAT_EQ(paused[49], 0.0f);
    // A paused voice is silent but still counted, unlike one that is left out of the list.
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    v.paused = false;
    mixer.Update({v});
    // Resumed frame 19 reads clip frame 100 + 5 + 19 = 124, which is 0.124 on this ramp. The
    // tolerance allows one frame either way.
    auto resumed = Mix(mixer, 20);
    // The fade-out moved it on by its ramp only (5 frames), not by the 50 paused frames.
    EXPECT_NEAR(resumed[19], 0.124f, 0.0011f);
}

TEST(VoiceMixerTest, VoiceStartingPartWayFadesIn) {
    VoiceMixer mixer(1000, 1);
    DeviceVoice v = Voice(1, MakeClip("Flat", 1.0, 1000, 0.5f));
    // The start position is in seconds: 0.5 of a 1 second clip leaves 500 frames.
    v.startPosition = 0.5;
    mixer.Update({v});
    auto out = Mix(mixer, 600);
    // Entering mid-clip at full level would be a jump in the output, so the gain climbs over 5
    // frames, the first at 0.5 x 0.2 = 0.1.
    EXPECT_NEAR(out[0], 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(out[10], 0.5f);
    EXPECT_FLOAT_EQ(out[499], 0.5f);
    EXPECT_FLOAT_EQ(out[500], 0.0f);  // the remaining half second has played
}

TEST(VoiceMixerTest, ChannelLayouts) {
    VoiceMixer stereo(1000, 2);
    stereo.Update({Voice(1, MakeClip("Mono", 0.1, 1000, 0.25f))});
    auto both = Mix(stereo, 4);
    // Indexes 2 and 3 are the left and right samples of frame 1; a mono clip goes to both at full
    // level.
    EXPECT_FLOAT_EQ(both[2], 0.25f);
    EXPECT_FLOAT_EQ(both[3], 0.25f);

    std::vector<float> lr = {0.2f, 0.6f, 0.2f, 0.6f, 0.2f, 0.6f};
    auto stereoClip = std::make_shared<const engine::AudioClip>("LR", 2, 1000, lr);
    VoiceMixer mono(1000, 1);
    mono.Update({Voice(1, stereoClip)});
    // Stereo to mono takes the average: (0.2 + 0.6) / 2 = 0.4.
    EXPECT_FLOAT_EQ(Mix(mono, 2)[1], 0.4f);
    VoiceMixer stereoOut(1000, 2);
    stereoOut.Update({Voice(2, stereoClip)});
    auto kept = Mix(stereoOut, 2);
    EXPECT_FLOAT_EQ(kept[2], 0.2f);
    EXPECT_FLOAT_EQ(kept[3], 0.6f);

    EXPECT_THROW(VoiceMixer(1000, 3), std::invalid_argument);
}

}  // namespace
}  // namespace audiotest
