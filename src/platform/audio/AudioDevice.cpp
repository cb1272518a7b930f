/*
 * Opens the requested sound back-end and falls back to the silent one, so a failed SDL device
 * costs a warning and the caller still gets a device.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind, Log& log) {
    if (kind == AudioDeviceKind::Sdl) {
        std::string error;
        if (auto device = SdlAudioDevice::Open(error)) return device;
        log.Write(LogLevel::Warning, "audio: no sound device (" + error + "); playing silently");
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
