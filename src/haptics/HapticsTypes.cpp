/*
 * Binds text names to the haptics component types and to the pulse kinds in the registry it is
 * given, keeping no state of its own.
 */
#include "haptics/HapticsTypes.h"

#include "haptics/HapticsInterface.h"
#include "haptics/HapticsManager.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDHaptics::Haptics {

void RegisterHapticsTypes(engine::TypeRegistry& registry) {
    using T = HapticsManager::HapticType;
    registry.Register<HapticsManager>("HapticsManager");
    registry.Register<Interface::HapticsInterface>("HapticsInterface");
    // Names are paired with enumerators, not numbers, so reordering HapticType keeps them right; a
    // new enumerator needs its own row before it can be named.
    registry.RegisterEnum<T>("HapticType", {{"SELECTION", T::SELECTION},
                                            {"LIGHT", T::LIGHT},
                                            {"MEDIUM", T::MEDIUM},
                                            {"HEAVY", T::HEAVY},
                                            {"NOTIFICATION", T::NOTIFICATION},
                                            {"SUCCESS", T::SUCCESS},
                                            {"WARNING", T::WARNING},
                                            {"FAIL", T::FAIL}});
}

}  // namespace ZDHaptics::Haptics
