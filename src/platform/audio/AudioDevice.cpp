#include "platform/audio/AudioDevice.h"

#include <sstream>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/StderrCapture.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind, Log& log) {
    if (kind == AudioDeviceKind::Sdl) {
        std::string error;
        // The sound libraries under SDL print their own lines while they probe for devices
        // ("ALSA lib pcm.c: ... Unknown PCM default"): kept in the log, off the console.
        StderrCapture chatter;
        std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
        std::istringstream said(chatter.Finish());
        for (std::string line; std::getline(said, line);)
            if (!line.empty()) log.Keep(LogLevel::Info, "audio library: " + line);
        if (device) return device;
        log.Write(LogLevel::Warning, "audio: no sound device (" + error + "); playing silently");
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
