/*
 * Looks up the World's haptics device on every call and keeps no pointer, so a replaced World or
 * device is picked up by the next pulse.
 */
#include "haptics/HapticsDesktop.h"

#include "platform/haptics/HapticsDevice.h"
#include "platform/scene/World.h"

namespace ZDHaptics::Haptics {

engine::HapticsDevice* HapticsDesktop::Device() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->GetSystem<engine::HapticsDevice>() : nullptr;
}

bool HapticsDesktop::IsSupported() {
    engine::HapticsDevice* device = Device();
    return device && device->IsSupported();
}

void HapticsDesktop::Trigger(int type) {
    if (engine::HapticsDevice* device = Device()) device->Pulse(PULSE_STRENGTH, PULSE_MILLISECONDS, type);
}

}  // namespace ZDHaptics::Haptics
