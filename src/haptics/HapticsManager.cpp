/*
 * Turns haptic requests into pulses on a platform back-end. Single pulses, bursts and the
 * automatic pulse on button presses end in Trigger, which lets one through only when the back-end
 * reported support at initialisation and the stored setting is on. Initialise has to come first,
 * since it supplies both the back-end and the support flag. The report section reads pulses from
 * the World's device rather than from a count kept here.
 */
#include "haptics/HapticsManager.h"

#include <nlohmann/json.hpp>

#include "core/CoreAccess.h"
#include "core/Haptics/HapticsAccess.h"
#include "core/Umbrella.h"
#include "haptics/HapticsDesktop.h"
#include "platform/core/Random.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace ZDHaptics::Haptics {

namespace {
ZDCore::Umbrella::CoreAccess& Store() { return ZDCore::Umbrella::Instance().Core(); }
}  // namespace

const char* HapticsManager::HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::SELECTION: return "SELECTION";
        case HapticType::LIGHT: return "LIGHT";
        case HapticType::MEDIUM: return "MEDIUM";
        case HapticType::HEAVY: return "HEAVY";
        case HapticType::NOTIFICATION: return "NOTIFICATION";
        case HapticType::SUCCESS: return "SUCCESS";
        case HapticType::WARNING: return "WARNING";
        case HapticType::FAIL: return "FAIL";
    }
    // Reached when a number cast to the enum matches no enumerator.
    return "?";
}

void HapticsManager::Initialise() { Initialise(std::make_unique<HapticsDesktop>()); }

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> haptics) {
    m_haptics = std::move(haptics);
    m_supported = m_haptics && m_haptics->IsSupported();
    AddReportSection();
}

void HapticsManager::AddReportSection() {
    engine::World& world = GetWorld();
    // Captures the World and not this manager, so building the section never touches the manager;
    // without a device the result is an empty array.
    world.Report().Add("haptics", [&world] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (engine::HapticsDevice* device = world.GetSystem<engine::HapticsDevice>())
            for (const engine::HapticPulse& pulse : device->Pulses())
                out.push_back({{"type", HapticTypeName(static_cast<HapticType>(pulse.type))}, {"frame", pulse.frame}});
        return out;
    });
}

bool HapticsManager::Enabled() const { return Store().GetBool(KEY_HAPTIC_ENABLED, true); }

void HapticsManager::SetEnabled(bool enabled) { Store().SetBool(KEY_HAPTIC_ENABLED, enabled); }

void HapticsManager::Trigger(HapticType type) {
    // The setting is read from the store at each call, so switching it off during a burst silences
    // the pulses still to come.
    if (m_haptics && m_supported && Enabled()) m_haptics->Trigger(static_cast<int>(type));
}

void HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                  bool useRealTime) {
    // Each burst draws from a fresh source, so it never moves the game's shared random sequence;
    // its seed follows the run (shared seed, frame, burst number), so a headless run repeats.
    engine::World& world = GetWorld();
    uint32_t seed = world.GetRandom().Seed() ^ static_cast<uint32_t>(world.GetTime().FrameCount() * 2654435761u) ^
                    (++m_burstCount * 40503u);
    StartRoutine(Burst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime, seed));
}

engine::Routine HapticsManager::Burst(int amount, float timeBetween, HapticType type, bool useRealTime,
                                      uint32_t seed) {
    engine::Random random(seed);
    // A draw of 4194304 out of these 16777216 steps is 0.25, which with timeBetween 0.2 waits
    // about 0.05 seconds.
    constexpr int STEPS = 1 << 24;
    for (int i = 0; i < amount; ++i) {
        // The pulse comes before its wait, so the last one is followed by a wait too; an amount of
        // zero or less gives no pulse.
        Trigger(type);
        // Uniform in [0, timeBetween): a whole-number draw keeps the upper end out.
        double wait = static_cast<double>(random.Range(0, STEPS)) / STEPS * timeBetween;
        if (useRealTime)
            co_await engine::WaitForRealSeconds{wait};
        else
            co_await engine::WaitForSeconds{wait};
    }
}

// Gives the pulse for button presses: the event system's selected object must itself carry a
// Button and lack the opt-out tag. Going through Umbrella takes the same path as game code's own
// triggers.
void HapticsManager::OnUpdate() {
    engine::World& world = GetWorld();
    if (!world.GetInput().PointerWentDown()) return;
    engine::UiSystem* ui = world.GetSystem<engine::UiSystem>();
    engine::SceneObject* selected = ui ? ui->Events().SelectedObject() : nullptr;
    if (!selected || !selected->GetComponent<engine::Button>()) return;
    if (selected->CompareTag(DONT_TRIGGER_HAPTIC_TAG) || !Enabled()) return;
    ZDCore::Umbrella::Instance().Haptics().Trigger(HapticType::SELECTION);
}

}  // namespace ZDHaptics::Haptics
