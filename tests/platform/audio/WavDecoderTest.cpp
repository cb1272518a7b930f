/*
 * Decodes small WAV files built in memory and checks the resulting clips, the wording of refusals
 * and the sharing of decoded clips. Most tests describe a file with a WavSpec, turn it into bytes
 * with WavBytes and pass those to WavDecoder::Decode, then look at the clip or at the text of the
 * ContentError. Bad files come in two tables: one changes the spec before the bytes are built, the
 * other overwrites bytes of a good file at a fixed offset. The last tests go beyond decoding to
 * reading from disk, the clip cache and the argument checks of AudioClip.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/scene/ContentError.h"
#include "support/CasePrinting.h"

namespace audiotest {
namespace {

using engine::ContentError;
using engine::WavDecoder;

// Catches ContentError alone, so an exception of another type leaves the helper and fails the
// calling test instead of passing as a refusal.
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
    // An ASSERT, because the sample reads below index frames 0 to 3 and make sense only if all
    // four exist.
    ASSERT_EQ(clip.Frames(), 4u);
    EXPECT_DOUBLE_EQ(clip.LengthSeconds(), 4.0 / 8000.0);
    EXPECT_FLOAT_EQ(clip.Sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(2, 0), -1.0f);
    // Samples are divided by 32768, so the largest 16-bit value, 32767, gives about 0.99997. Full
    // scale is exact on the negative side only, and the tolerance covers the gap of about 0.00003.
    EXPECT_NEAR(clip.Sample(3, 0), 1.0f, 1e-4);
}

TEST(WavDecoderTest, StereoKeepsChannelOrderAndSkipsUnknownChunks) {
    WavSpec spec;
    spec.channels = 2;
    spec.rate = 44100;
    // Samples are interleaved, one per channel in turn: six values in two channels make three
    // frames, and frame 2 holds 300 on channel 0 and -300 on channel 1.
    spec.samples = {100, -100, 200, -200, 300, -300};
    // A decoder that steps over this chunk by its stated size of 5, without the padding byte,
    // would look for the next chunk header one byte too early.
    spec.extraChunk = {'I', 'N', 'F', 'O', 'x'};  // odd size: padded to even
    engine::AudioClip clip = WavDecoder::Decode(WavBytes(spec), "stereo.wav", "Stereo");
    EXPECT_EQ(clip.Channels(), 2);
    ASSERT_EQ(clip.Frames(), 3u);
    EXPECT_FLOAT_EQ(clip.Sample(2, 0), 300.0f / 32768.0f);
    EXPECT_FLOAT_EQ(clip.Sample(2, 1), -300.0f / 32768.0f);
}

TEST(WavDecoderTest, LongerFormatChunkIsAccepted) {
    WavSpec spec;
    // The plain PCM format takes 16 bytes and the extension size adds 2. The decoder has to move
    // on by the size the chunk states, since a fixed step of 16 would land inside the chunk.
    spec.fmtSize = 18;  // with an empty extension size, as some writers do
    EXPECT_EQ(WavDecoder::Decode(WavBytes(spec), "long-fmt.wav", "X").Frames(), 4u);
}

// One row of the table of bad specs. The message is searched for anywhere in the error text, so a
// row may quote just the part that identifies its fault.
struct BadWav {
    const char* name;
    WavSpec spec;
    const char* message;
};
using testsupport::PrintTo;  // rows print their name in listings

// Lets a table row build its spec inside an initializer. It starts from the default, decodable
// spec, so a row differs from a good file only in what its lambda sets. The lambdas must capture
// nothing, or they would not convert to a function pointer.
WavSpec With(void (*change)(WavSpec&)) {
    WavSpec s;
    change(s);
    return s;
}

class WavDecoderRejects : public ::testing::TestWithParam<BadWav> {};

TEST_P(WavDecoderRejects, WithTheFileAndTheFault) {
    std::string error = DecodeError(GetParam().spec);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test on the path.
    EXPECT_EQ(error.rfind("Audio/Bad.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Some rows depend on arithmetic. A mono 16-bit frame takes 2 bytes, so a block align of 4 is
// wrong; four default samples take 8 bytes, so a claim of 4000 runs past the end; two channels
// make 4-byte frames, so 6 bytes are one and a half. ThreeChannels supplies three samples to form
// one whole frame, which leaves the channel count as the fault. Row names become test names, so
// they must be unique and free of spaces.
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
    [](const ::testing::TestParamInfo<BadWav>& paramInfo) { return std::string(paramInfo.param.name); });

// A good file with one field overwritten by a 16- or 32-bit value, at its offset in the canonical
// layout (RIFF header 0-11, "fmt " chunk 12-35, "data" chunk header 36-43): sizes and counts far
// beyond anything the file can hold must be refused by name, not trusted for an allocation.
struct PatchedWav {
    const char* name;
    size_t offset;
    uint32_t value;
    // Width of the field, 2 or 4: that many low bytes of the value are written, and the
    // neighbouring fields stay as they were.
    int bytes;
    const char* message;
};

class WavDecoderRejectsPatched : public ::testing::TestWithParam<PatchedWav> {};

TEST_P(WavDecoderRejectsPatched, WithTheFileAndTheField) {
    std::vector<uint8_t> bytes = WavBytes(WavSpec{});
    // WAV numbers are little-endian, so the lowest byte goes first: 384001 is 0x0005DC01 and is
    // written as 01 DC 05 00.
    for (int i = 0; i < GetParam().bytes; ++i)
        bytes[GetParam().offset + static_cast<size_t>(i)] = static_cast<uint8_t>((GetParam().value >> (8 * i)) & 0xFF);
    std::string error;
    try {
        WavDecoder::Decode(bytes, "Audio/Bad.wav", "Bad");
    } catch (const ContentError& e) {
        error = e.what();
    }
    EXPECT_EQ(error.rfind("Audio/Bad.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The good file has 52 bytes: 44 of headers and 8 of samples. The format chunk's content starts at
// 20, which leaves 32 bytes, and the sample data starts at 44, which leaves 8; the messages quote
// these numbers. The "Over" rows sit one past a limit, 9 against 8 and 384001 Hz, to catch an
// off-by-one that the huge values would not show. The tag rows flip one bit, which changes the
// case of the tag's first letter, so "data" is no longer recognised and the search ends without
// it.
INSTANTIATE_TEST_SUITE_P(
    HugeOrZero, WavDecoderRejectsPatched,
    ::testing::Values(PatchedWav{"FormatChunkSize", 16, 0xFFFFFFFFu, 4, "chunk 'fmt ' claims 4294967295 bytes but only 32 remain"},
                      PatchedWav{"DataChunkSize", 40, 0xFFFFFFFFu, 4, "chunk 'data' claims 4294967295 bytes but only 8 remain"},
                      PatchedWav{"DataChunkSizeOneOver", 40, 9, 4, "chunk 'data' claims 9 bytes but only 8 remain"},
                      PatchedWav{"Channels", 22, 0xFFFF, 2, "65535 channels; expected mono (1) or stereo (2)"},
                      PatchedWav{"ZeroChannels", 22, 0, 2, "0 channels"},
                      PatchedWav{"SampleRate", 24, 0xFFFFFFFFu, 4, "sample rate 4294967295 Hz is out of range"},
                      PatchedWav{"SampleRateJustOver", 24, 384001, 4, "sample rate 384001 Hz is out of range"},
                      PatchedWav{"ByteRate", 28, 0xFFFFFFFFu, 4, "byte rate 4294967295 does not match"},
                      PatchedWav{"BlockAlign", 32, 0xFFFF, 2, "block align 65535 does not match"},
                      PatchedWav{"BitsPerSample", 34, 0xFFFF, 2, "65535 bits per sample; expected 16"},
                      PatchedWav{"FormatTag", 20, 0, 2, "sample format 0 is not supported"},
                      PatchedWav{"RiffTag", 0, 0x46464952u ^ 0x20, 4, "not a WAV file (no RIFF/WAVE header)"},
                      PatchedWav{"DataTagLost", 36, 0x61746164u ^ 0x20, 4, "no 'data' chunk"}),
    [](const ::testing::TestParamInfo<PatchedWav>& paramInfo) { return std::string(paramInfo.param.name); });

// A file cut short anywhere, from nothing to one byte short of whole, is refused with the file's
// name: inside the header, inside a chunk header, inside the format, inside the samples.
TEST(WavDecoderTest, AFileCutShortAnywhereIsRefusedByName) {
    WavSpec spec;
    // The additional chunk gives the loop more places to cut: another header, an odd-sized body
    // and its padding byte.
    spec.extraChunk = {'I', 'N', 'F', 'O', 'x'};
    const std::vector<uint8_t> whole = WavBytes(spec);
    for (size_t length = 0; length < whole.size(); ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        try {
            WavDecoder::Decode(cut, "Audio/Cut.wav", "Cut");
        } catch (const ContentError& e) {
            error = e.what();
        }
        EXPECT_EQ(error.rfind("Audio/Cut.wav: ", 0), 0u) << "cut at " << length << " of " << whole.size() << ": " << error;
    }
    // The uncut file must decode. Otherwise the refusals in the loop could come from a bad spec
    // and not from the cuts.
    EXPECT_EQ(WavDecoder::Decode(whole, "Audio/Cut.wav", "Cut").Frames(), 4u);
}

// The four bytes are a correct RIFF tag, so only the length is at fault: the WAVE tag would be at
// offset 8, beyond the end of the input.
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

    // The new file has 200 bytes of samples against 8 before, so the change shows in the file's
    // size as well as in its content.
    WavSpec longer;
    longer.samples.assign(100, 7);
    assets.WriteBytes("Audio/Beep.wav", WavBytes(longer));
    auto third = cache.Load(file, "Beep");
    // The first pointer still holds the old clip, so that address cannot have been reused and a
    // different address proves that a new clip was made.
    EXPECT_NE(third.get(), first.get());
    EXPECT_EQ(third->Frames(), 100u);
    EXPECT_EQ(first->Frames(), 4u);  // holders of the old clip keep it whole
}

// Three samples in two channels would be one and a half frames. Zero channels and a zero frequency
// are refused even without samples, since frame count and length are found by dividing by them.
TEST(AudioClipTest, RejectsFramesThatDoNotDivideTheSamples) {
    EXPECT_THROW(engine::AudioClip("odd", 2, 1000, std::vector<float>(3)), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("none", 0, 1000, {}), std::invalid_argument);
    EXPECT_THROW(engine::AudioClip("slow", 1, 0, {}), std::invalid_argument);
}

}  // namespace
}  // namespace audiotest
