/*
 * Decodes WAV bytes into float samples by walking the chunks of the buffer. Decode checks the
 * 12-byte header, then steps from chunk to chunk, keeping the validated format until the first
 * data chunk ends the walk. DecodeFile loads a file and passes its path on as the label for error
 * messages. Rejected input throws ContentError, so no partial clip is returned.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/scene/ContentError.h"

namespace engine {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr int MAX_FREQUENCY = 384000;

// ReadFormat fills these fields by position, so their order must follow the chunk layout.
struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Little-endian reads over a byte span whose bounds the caller has checked.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened before its shift, since shifting an int of 0x80 or more by 24 would
// reach the sign bit.
uint32_t U32(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<uint32_t>(p[3]) << 24); }
bool Tag(const uint8_t* p, const char* tag) { return std::equal(p, p + 4, tag); }

std::string FormatName(uint16_t tag) {
    switch (tag) {
        case 2: return "2 (ADPCM)";
        case 3: return "3 (IEEE float)";
        case 6: return "6 (A-law)";
        case 7: return "7 (mu-law)";
        case 0xFFFE: return "0xFFFE (extensible)";
        default: return std::to_string(tag);
    }
}

// Holds references only, so the bytes and the label must outlive it; WavDecoder::Decode uses it as
// a temporary within one call.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, const std::string& label) : m_bytes(bytes), m_label(label) {}

    // Being noreturn lets Decode end in a call to Fail without a return value.
    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(m_label + ": " + problem); }

    AudioClip Decode(const std::string& name) {
        if (m_bytes.size() < 12 || !Tag(&m_bytes[0], "RIFF") || !Tag(&m_bytes[8], "WAVE"))
            Fail("not a WAV file (no RIFF/WAVE header)");
        // Writers disagree on the RIFF size; the chunks themselves are checked instead.
        size_t at = 12;
        bool haveFormat = false;
        Format format;
        // A chunk header needs 8 bytes; a shorter tail ends the walk and is ignored.
        while (at + 8 <= m_bytes.size()) {
            const uint8_t* header = &m_bytes[at];
            size_t size = U32(header + 4);
            // The loop condition keeps body within the buffer, so the subtraction in the size
            // check below cannot wrap around.
            size_t body = at + 8;
            std::string id(reinterpret_cast<const char*>(header), 4);
            if (size > m_bytes.size() - body)
                Fail("chunk '" + id + "' claims " + std::to_string(size) + " bytes but only " +
                     std::to_string(m_bytes.size() - body) + " remain (file truncated?)");
            if (id == "fmt ") {
                format = ReadFormat(body, size);
                haveFormat = true;
            } else if (id == "data") {
                if (!haveFormat) Fail("the 'data' chunk comes before any 'fmt ' chunk");
                return Samples(name, format, body, size);
            }
            // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
            at = body + size + (size & 1);  // chunks are padded to even sizes
        }
        Fail(haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
    }

private:
    Format ReadFormat(size_t at, size_t size) const {
        // Decode has already checked that the claimed size fits, so 16 bytes here make the reads
        // up to offset 15 valid. Anything after them in the chunk is ignored.
        if (size < 16) Fail("'fmt ' chunk of " + std::to_string(size) + " bytes is too short (16 expected)");
        const uint8_t* p = &m_bytes[at];
        Format f{U16(p), U16(p + 2), U32(p + 4), U32(p + 8), U16(p + 12), U16(p + 14)};
        if (f.tag != FORMAT_PCM) Fail("sample format " + FormatName(f.tag) + " is not supported; expected PCM (1)");
        if (f.bitsPerSample != 16) Fail(std::to_string(f.bitsPerSample) + " bits per sample; expected 16");
        if (f.channels != 1 && f.channels != 2)
            Fail(std::to_string(f.channels) + " channels; expected mono (1) or stereo (2)");
        // The upper limit also keeps the later cast to int and the byte rate product in range: at
        // most 384000 * 4 = 1536000.
        if (f.frequency == 0 || f.frequency > MAX_FREQUENCY) Fail("sample rate " + std::to_string(f.frequency) + " Hz is out of range");
        if (f.blockAlign != f.channels * 2)
            Fail("block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                 " channels of 16 bits (" + std::to_string(f.channels * 2) + ")");
        if (f.byteRate != f.frequency * f.blockAlign)
            Fail("byte rate " + std::to_string(f.byteRate) + " does not match the sample rate and block align (" +
                 std::to_string(f.frequency * f.blockAlign) + ")");
        return f;
    }

    AudioClip Samples(const std::string& name, const Format& f, size_t at, size_t size) const {
        if (size == 0) Fail("the 'data' chunk holds no samples");
        // The block align is 2 or 4 by now, so the remainder is defined. Ten bytes of stereo leave
        // 2 over and are refused.
        if (size % f.blockAlign != 0)
            Fail("the 'data' chunk of " + std::to_string(size) + " bytes is not a whole number of " +
                 std::to_string(f.blockAlign) + "-byte frames");
        // Two bytes make one sample, and channels stay interleaved as in the file. The cast to
        // int16_t restores the sign: 0x8000 becomes -1.0, while 0x7FFF ends just below 1.0.
        std::vector<float> samples(size / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(static_cast<int16_t>(U16(&m_bytes[at + 2 * i]))) / 32768.0f;
        return AudioClip(name, f.channels, static_cast<int>(f.frequency), std::move(samples));
    }

    const std::vector<uint8_t>& m_bytes;
    const std::string& m_label;
};

}  // namespace

AudioClip WavDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& label, const std::string& name) {
    return Reader(bytes, label).Decode(name);
}

AudioClip WavDecoder::DecodeFile(const std::string& file, const std::string& name) {
    // Binary mode stops platforms that translate line endings from altering sample bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file, name);
}

}  // namespace engine
