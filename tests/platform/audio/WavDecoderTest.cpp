#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/scene/ContentError.h"

namespace audiotest {
namespace {

using engine::ContentError;
using engine::WavDecoder;

std::string DecodeError(const WavSpec& spec) {
    try {
        WavDecoder::Decode(WavBytes(spec), "Audio/Bad.wav", "Bad");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(WavDecoderTest, MonoSamplesScaleToPlusMinusOne) {
    engine::AudioClip clip = WavDecoder::Decode(WavBytes(WavSpec{}), "mono.wav", "Mono");
    EXPECT_EQ(clip.Name(), "Mono");
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.Frequency(), 8000);
    ASSERT_EQ(clip.Frames(), 4u);
    EXPECT_DOUBLE_EQ(clip.LengthSeconds(), 4.0 / 8000.0);
    EXPECT_FLOAT_EQ(clip.Sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(2, 0), -1.0f);
    EXPECT_NEAR(clip.Sample(3, 0), 1.0f, 1e-4);
}

TEST(WavDecoderTest, StereoKeepsChannelOrderAndSkipsUnknownChunks) {
    WavSpec spec;
    spec.channels = 2;
    spec.rate = 44100;
    spec.samples = {100, -100, 200, -200, 300, -300};
    spec.extraChunk = {'I', 'N', 'F', 'O', 'x'};  // odd size: padded to even
    engine::AudioClip clip = WavDecoder::Decode(WavBytes(spec), "stereo.wav", "Stereo");
    EXPECT_EQ(clip.Channels(), 2);
    ASSERT_EQ(clip.Frames(), 3u);
    EXPECT_FLOAT_EQ(clip.Sample(2, 0), 300.0f / 32768.0f);
    EXPECT_FLOAT_EQ(clip.Sample(2, 1), -300.0f / 32768.0f);
}

TEST(WavDecoderTest, LongerFormatChunkIsAccepted) {
    WavSpec spec;
    spec.fmtSize = 18;  // with an empty extension size, as some writers do
    EXPECT_EQ(WavDecoder::Decode(WavBytes(spec), "long-fmt.wav", "X").Frames(), 4u);
}

struct BadWav {
    const char* name;
    WavSpec spec;
    const char* message;
};

WavSpec With(void (*change)(WavSpec&)) {
    WavSpec s;
    change(s);
    return s;
}

class WavDecoderRejects : public ::testing::TestWithParam<BadWav> {};

TEST_P(WavDecoderRejects, WithTheFileAndTheFault) {
    std::string error = DecodeError(GetParam().spec);
    EXPECT_EQ(error.rfind("Audio/Bad.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, WavDecoderRejects,
    ::testing::Values(
        BadWav{"NotRiff", With([](WavSpec& s) { s.riff = "RIFX"; }), "not a WAV file"},
        BadWav{"NotWave", With([](WavSpec& s) { s.wave = "AVI "; }), "not a WAV file"},
        BadWav{"Float", With([](WavSpec& s) { s.format = 3; }), "sample format 3 (IEEE float) is not supported"},
        BadWav{"Extensible", With([](WavSpec& s) { s.format = 0xFFFE; }), "0xFFFE (extensible)"},
        BadWav{"EightBit", With([](WavSpec& s) { s.bits = 8; }), "8 bits per sample; expected 16"},
        BadWav{"TwentyFourBit", With([](WavSpec& s) { s.bits = 24; }), "24 bits per sample"},
        BadWav{"ThreeChannels", With([](WavSpec& s) { s.channels = 3; s.samples = {1, 2, 3}; }), "3 channels; expected mono"},
        BadWav{"NoChannels", With([](WavSpec& s) { s.channels = 0; }), "0 channels"},
        BadWav{"RateZero", With([](WavSpec& s) { s.rate = 0; }), "sample rate 0 Hz"},
        BadWav{"BlockAlign", With([](WavSpec& s) { s.blockAlign = 4; }), "block align 4 does not match 1 channels"},
        BadWav{"ByteRate", With([](WavSpec& s) { s.byteRate = 1234; }), "byte rate 1234"},
        BadWav{"ShortFmt", With([](WavSpec& s) { s.fmtSize = 14; }), "'fmt ' chunk of 14 bytes is too short"},
        BadWav{"DataFirst", With([](WavSpec& s) { s.dataBeforeFmt = true; }), "'data' chunk comes before any 'fmt '"},
        BadWav{"NoData", With([](WavSpec& s) { s.omitData = true; }), "no 'data' chunk"},
        BadWav{"Truncated", With([](WavSpec& s) { s.dataSizeOverride = 4000; }), "claims 4000 bytes but only 8 remain"},
        BadWav{"Empty", With([](WavSpec& s) { s.samples.clear(); s.rawData.clear(); s.dataSizeOverride = 0; }),
               "holds no samples"},
        BadWav{"HalfFrame", With([](WavSpec& s) { s.channels = 2; s.rawData = {1, 2, 3, 4, 5, 6}; }),
               "not a whole number of 4-byte frames"}),
    [](const ::testing::TestParamInfo<BadWav>& info) { return std::string(info.param.name); });

TEST(WavDecoderTest, TooShortToHoldAHeader) {
    std::string error;
    try {
        WavDecoder::Decode({'R', 'I', 'F', 'F'}, "tiny.wav", "Tiny");
    } catch (const ContentError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "tiny.wav: not a WAV file (no RIFF/WAVE header)");
}

TEST(WavDecoderTest, MissingFileIsNamed) {
    testsupport::TempFolder assets("missing");
    std::string file = assets.Root() + "/Audio/Nothing.wav";
    try {
        WavDecoder::DecodeFile(file, "Nothing");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": cannot be read");
    }
}

TEST(AudioClipCacheTest, SharesADecodedClipUntilTheFileChanges) {
    testsupport::TempFolder assets("cache");
    std::string file = assets.WriteBytes("Audio/Beep.wav", WavBytes(WavSpec{}));
    engine::AudioClipCache cache;
    auto first = cache.Load(file, "Beep");
    auto second = cache.Load(file, "Beep");
    EXPECT_EQ(first.get(), second.get());

    WavSpec longer;
    longer.samples.assign(100, 7);
    assets.WriteBytes("Audio/Beep.wav", WavBytes(longer));
    auto third = cache.Load(file, "Beep");
    EXPECT_NE(third.get(), first.get());
    EXPECT_EQ(third->Frames(), 100u);
    EXPECT_EQ(first->Frames(), 4u);  // holders of the old clip keep it whole
}

TEST(AudioClipTest, RejectsFramesThatDoNotDivideTheSamples) {
    EXPECT_THROW(engine::AudioClip("odd", 2, 1000, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("none", 0, 1000, {}), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("slow", 1, 0, {}), std::invalid_argument);
}

}  // namespace
}  // namespace audiotest
