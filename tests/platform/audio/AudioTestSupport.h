/*
 * Supplies the audio tests with input and with a world to run it in. WavSpec and WavBytes turn
 * header fields and samples into the bytes of a WAV file, right or deliberately wrong, while
 * MakeClip skips files and builds a clip in memory. AudioWorldTest owns a world with an
 * AudioSystem on the null device, so tests can read back the voices that would have sounded.
 * Nothing advances until a test runs or ticks frames, which makes playing times countable.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/scene/World.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace audiotest {

using testsupport::FRAME;

// The fields of a WAV file, each open to being set wrong.
struct WavSpec {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int32_t blockAlign = -1;  // -1: channels * bits / 8
    int32_t byteRate = -1;    // -1: rate * block align
    uint32_t fmtSize = 16;
    // Zero, a half and both ends of the 16-bit range.
    std::vector<int16_t> samples = {0, 16384, -32768, 32767};
    bool dataBeforeFmt = false;
    bool omitData = false;
    std::vector<uint8_t> extraChunk;  // an unknown chunk ("LIST") before the data, when not empty
    int32_t dataSizeOverride = -1;    // claims this data size instead of the real one
    std::vector<uint8_t> rawData;     // data bytes instead of `samples`, when not empty
};

// WAV numbers are little-endian, low byte first: 0x1234 is written as 34 12.
inline void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Writes the characters without a length or padding, so a well-formed tag must be exactly four
// long.
inline void PutTag(std::vector<uint8_t>& b, const std::string& tag) { b.insert(b.end(), tag.begin(), tag.end()); }

inline std::vector<uint8_t> WavBytes(const WavSpec& s) {
    // Values left at -1 are derived from the others: one channel of 16 bits gives an align of 2,
    // and 8000 Hz then gives a byte rate of 16000. A value of 0 counts as set, so it can be tested
    // too.
    uint16_t align = s.blockAlign >= 0 ? static_cast<uint16_t>(s.blockAlign) : static_cast<uint16_t>(s.channels * s.bits / 8);
    uint32_t byteRate = s.byteRate >= 0 ? static_cast<uint32_t>(s.byteRate) : s.rate * align;
    std::vector<uint8_t> fmt;
    PutTag(fmt, "fmt ");
    Put32(fmt, s.fmtSize);
    std::vector<uint8_t> body;
    Put16(body, s.format);
    Put16(body, s.channels);
    Put32(body, s.rate);
    Put32(body, byteRate);
    Put16(body, align);
    Put16(body, s.bits);
    // fmtSize sets the real length of the chunk as well as the stated one: below 16 the last
    // fields are cut off, above 16 zeros follow.
    body.resize(s.fmtSize, 0);
    fmt.insert(fmt.end(), body.begin(), body.end());

    std::vector<uint8_t> data;
    std::vector<uint8_t> payload = s.rawData;
    if (payload.empty())
        for (int16_t v : s.samples) Put16(payload, static_cast<uint16_t>(v));
    PutTag(data, "data");
    // The override changes only the stated size. The payload is still written whole, so the header
    // and the bytes can be made to disagree.
    Put32(data, s.dataSizeOverride >= 0 ? static_cast<uint32_t>(s.dataSizeOverride) : static_cast<uint32_t>(payload.size()));
    data.insert(data.end(), payload.begin(), payload.end());

    std::vector<uint8_t> chunks;
    auto append = [&](const std::vector<uint8_t>& c) { chunks.insert(chunks.end(), c.begin(), c.end()); };
    if (!s.dataBeforeFmt) append(fmt);
    if (!s.extraChunk.empty()) {
        std::vector<uint8_t> extra;
        PutTag(extra, "LIST");
        Put32(extra, static_cast<uint32_t>(s.extraChunk.size()));
        extra.insert(extra.end(), s.extraChunk.begin(), s.extraChunk.end());
        // RIFF chunks start on even offsets, so an odd one is followed by a pad byte, which its
        // stated size does not count.
        if (s.extraChunk.size() % 2) extra.push_back(0);
        append(extra);
    }
    if (!s.omitData) append(data);
    if (s.dataBeforeFmt) append(fmt);

    std::vector<uint8_t> out;
    PutTag(out, s.riff);
    // Counts the wave tag and the chunks, but not the 8 bytes of the RIFF tag and this size. The
    // default spec gives 4 + 24 + 16 = 44 in a file of 52 bytes.
    Put32(out, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(out, s.wave);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// A mono clip of `seconds` at `rate` frames per second holding `value`.
inline engine::AudioClipRef MakeClip(const std::string& name, double seconds, int rate = 1000, float value = 0.5f) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.25 s at 1000 is 250 frames.
    return std::make_shared<const engine::AudioClip>(name, 1, rate, std::vector<float>(static_cast<size_t>(seconds * rate + 0.5), value));
}

// A test world with the audio types and an AudioSystem on the null device, over an asset folder
// of its own (m_assets); log lines are kept.
class AudioWorldTest : public ::testing::Test {
protected:
    AudioWorldTest()
        : m_test({.assetsInTemp = true, .types = engine::RegisterAudioTypes, .engineTypes = false,
                  .rethrowHandlerErrors = false}),
          m_assets(m_test.Temp()),
          m_system(&m_test.World().AddSystem<engine::AudioSystem>()) {}

    engine::World& World() { return m_test.World(); }
    engine::TypeRegistry& Registry() { return m_test.Registry(); }
    engine::AudioSystem& System() { return *m_system; }
    // The cast is unchecked and holds only while the system runs on the null device.
    engine::NullAudioDevice& Device() { return static_cast<engine::NullAudioDevice&>(m_system->Device()); }

    engine::AudioSource& MakeSource(const std::string& name, const engine::AudioClipRef& clip) {
        auto* source = World().CreateObject(name).AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        return *source;
    }
    engine::SceneObject& Instantiate(const std::string& json) { return m_test.Instantiate(json); }
    // Frames until the source stops playing, at most `limit`.
    int FramesUntilStopped(const engine::AudioSource& source, int limit = 1000) {
        int frames = 0;
        while (source.IsPlaying() && frames < limit) {
            World().Tick(FRAME);
            ++frames;
        }
        return frames;
    }
    bool LogHas(engine::LogLevel level, const std::string& fragment) { return m_test.Log().Has(level, fragment); }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // two below are taken from it.
    testsupport::TestWorld m_test;
    testsupport::TempFolder& m_assets;
    engine::AudioSystem* m_system;
};

}  // namespace audiotest
