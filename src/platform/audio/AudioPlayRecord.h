#pragma once

#include <string>

namespace engine {

enum class AudioPlayKind {
    Play,     // AudioSource::Play / PlayDelayed
    OneShot,  // AudioSource::PlayOneShot
    AtPoint,  // AudioSource::PlayClipAtPoint
};

const char* AudioPlayKindName(AudioPlayKind kind);  // "Play", "OneShot", "AtPoint"

// One request to play, as the AudioSystem logs it for the headless report.
struct AudioPlayRecord {
    std::string clip;    // the clip's name ("ButtonPositive")
    std::string object;  // path of the source's scene object ("Audio/SFX Channel (2)")
    std::string group;   // the source's output group, "" for none
    long frame = 0;      // World frame count when the play was asked for
    AudioPlayKind kind = AudioPlayKind::Play;
    float delay = 0;     // seconds, PlayDelayed only
};

}  // namespace engine
