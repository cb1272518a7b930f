#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "platform/haptics/HapticPulse.h"
#include "platform/haptics/RumbleOutput.h"
#include "platform/scene/EngineSystem.h"

namespace engine {

// The device's vibration, as the game's haptics back-end uses it. Added to the World once
// (world.AddSystem<HapticsDevice>()) and found with world.GetSystem<HapticsDevice>(). Without an
// output it is the null device of headless runs and tests: it only records, and it stands in for
// a phone, which can vibrate when it has the memory. The window build gives it the game-controller
// output (GameControllerRumble), so a pulse rumbles every connected controller, and a desktop can
// vibrate only while such a controller is there.
//
// Every pulse is recorded (type, strength, length, frame), the most recent RECORD_LIMIT kept.
// Main thread only.
class HapticsDevice final : public EngineSystem {
public:
    static constexpr int MINIMUM_MEMORY_MB = 1024;
    static constexpr size_t RECORD_LIMIT = 10000;

    // `systemMemoryMb` decides IsSupported; the default asks SDL for the machine's memory.
    explicit HapticsDevice(int systemMemoryMb = SystemMemoryMb(), std::unique_ptr<RumbleOutput> output = nullptr);

    // True when the machine has at least MINIMUM_MEMORY_MB of memory (fixed at construction) and,
    // with an output, that output has a device to rumble at the moment of asking.
    bool IsSupported() const { return SupportsMemory(m_systemMemoryMb) && (!m_output || m_output->HasDevice()); }
    int MemoryMb() const { return m_systemMemoryMb; }

    // Records the pulse and sends it to the output, supported or not (the caller asks
    // IsSupported first). Strength is clamped to 0..1, a negative length to 0.
    void Pulse(float strength, int milliseconds, int type = 0);

    const std::deque<HapticPulse>& Pulses() const { return m_pulses; }
    void ClearPulses() { m_pulses.clear(); }
    // Devices that rumbled for the most recent pulse.
    int LastRumbleCount() const { return m_lastRumbleCount; }

    // nullptr makes it the null device.
    void SetOutput(std::unique_ptr<RumbleOutput> output) { m_output = std::move(output); }
    bool HasOutput() const { return m_output != nullptr; }

    static bool SupportsMemory(int megabytes) { return megabytes >= MINIMUM_MEMORY_MB; }
    // The machine's memory as SDL reports it (works without initialising SDL).
    static int SystemMemoryMb();

private:
    int m_systemMemoryMb;
    std::unique_ptr<RumbleOutput> m_output;
    std::deque<HapticPulse> m_pulses;
    int m_lastRumbleCount = 0;
};

}  // namespace engine
