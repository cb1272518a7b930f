#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"

namespace engine {

// The default SDL2 output device, 44100 Hz stereo float: SDL's audio thread calls back for each
// buffer and the VoiceMixer fills it from the voices last submitted. Only the window build opens
// it (through CreateAudioDevice); tests and the headless runner never do.
class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int BUFFER_FRAMES = 512;  // about 12 ms per callback

    // Opens and starts the device; nullptr with `error` set when SDL cannot.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* Name() const override { return "sdl"; }
    void Submit(const std::vector<DeviceVoice>& voices) override;

private:
    SdlAudioDevice();
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t m_device = 0;
    std::mutex m_lock;  // guards m_mixer between the main thread and SDL's audio thread
    VoiceMixer m_mixer;
};

}  // namespace engine
