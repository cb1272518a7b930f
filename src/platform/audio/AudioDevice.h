#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class Log;

// What the device is asked to sound for one voice (a source's main clip or one one-shot). Voices
// are matched by id from one submission to the next: a new id starts a voice at `startPosition`,
// a known id only takes the new rate, gain, loop and pause, and an id left out fades away.
struct DeviceVoice {
    uint64_t id = 0;
    AudioClipRef clip;
    double startPosition = 0;  // clip seconds; used when the voice starts
    float rate = 1;            // clip seconds per second (pitch, and the time scale unless ignored)
    float gain = 1;            // linear: source volume, one-shot scale and mixer group gains
    bool loop = false;
    bool paused = false;
};

// Where the AudioSystem sends its voices once per frame, on the main thread. The null device
// sounds nothing (headless runs, tests); the SDL device mixes on SDL's audio thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    // Every voice that should sound now (playing or paused); called once per frame.
    virtual void Submit(const std::vector<DeviceVoice>& voices) = 0;
};

enum class AudioDeviceKind { Null, Sdl };

// The one place a back-end is chosen. Sdl opens the default output device; when that fails (no
// sound hardware, no driver) the failure is logged as a warning and the null device is returned,
// so the game runs on silently. What the sound libraries print while the device opens is kept in
// the log's sinks (the report), not shown on the console.
std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind, Log& log);

}  // namespace engine
