/*
 * Turns a pulse request into a bounded record and an optional rumble. Values are clamped before
 * both, so the record holds exactly what the output was given, and pulses are recorded even when
 * there is no output.
 */
#include "platform/haptics/HapticsDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/scene/World.h"

namespace engine {

HapticsDevice::HapticsDevice(int systemMemoryMb, std::unique_ptr<RumbleOutput> output)
    : m_systemMemoryMb(systemMemoryMb), m_output(std::move(output)) {}

int HapticsDevice::SystemMemoryMb() { return SDL_GetSystemRAM(); }

void HapticsDevice::Pulse(float strength, int milliseconds, int type) {
    HapticPulse pulse;
    pulse.type = type;
    pulse.strength = std::clamp(strength, 0.0f, 1.0f);
    pulse.milliseconds = std::max(milliseconds, 0);
    World* world = World::CurrentOrNull();
    pulse.frame = world ? world->GetTime().FrameCount() : 0;
    m_pulses.push_back(pulse);
    // One pulse is added per call, so dropping one is enough to hold the limit.
    if (m_pulses.size() > RECORD_LIMIT) m_pulses.pop_front();
    m_lastRumbleCount = m_output ? m_output->Rumble(pulse.strength, pulse.milliseconds) : 0;
}

}  // namespace engine
