#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDHaptics::Haptics {

// Registers the haptics manager component, the start-up's HapticsInterface and the HapticType names.
void RegisterHapticsTypes(engine::TypeRegistry& registry);

}  // namespace ZDHaptics::Haptics
