#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// Reads RIFF/WAVE files holding plain PCM (format 1), 16 bits per sample, mono or stereo, which is
// what the project's sound generator writes. Everything else is refused with a ContentError whose
// message starts with the file (or label) and says what is wrong; nothing is guessed.
// Chunks other than "fmt " and "data" are skipped; "fmt " must come before "data".
class WavDecoder {
public:
    static AudioClip Decode(const std::vector<uint8_t>& bytes, const std::string& label, const std::string& name);
    static AudioClip DecodeFile(const std::string& file, const std::string& name);
};

}  // namespace engine
