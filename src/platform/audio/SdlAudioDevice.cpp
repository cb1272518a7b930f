/*
 * Connects submitted voice lists to SDL's pull-style audio output. Submit hands voices to the
 * mixer on the caller's thread, and Callback renders them on SDL's thread whenever a buffer is
 * due. Both take m_lock, so a buffer is mixed from one whole list.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

SdlAudioDevice::SdlAudioDevice() : m_mixer(OUTPUT_RATE, OUTPUT_CHANNELS) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = OUTPUT_CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this raw pointer for the callback; returning the unique_ptr moves only the owner,
    // so the address stays valid.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the hardware's format, so the mixer's format holds.
    device->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->m_device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so no callback runs before this.
    SDL_PauseAudioDevice(device->m_device, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer is not touched after this.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Submit(const std::vector<DeviceVoice>& voices) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.Update(voices);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    std::lock_guard<std::mutex> lock(device->m_lock);
    // A stereo float frame takes 8 bytes, so 4096 bytes make 512 frames.
    device->m_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * OUTPUT_CHANNELS));
}

}  // namespace engine
