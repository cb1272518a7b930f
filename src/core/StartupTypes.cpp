/*
 * Enters the three start-up component classes in the engine's type registry, each under a name
 * string that does not follow a class rename.
 */
#include "core/StartupTypes.h"

#include "core/Bootstrap.h"
#include "core/Plugins/AppDelegateLoudspeaker.h"
#include "core/Plugins/DeviceSettingsManager.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore {

void RegisterStartupTypes(engine::TypeRegistry& registry) {
    registry.Register<Bootstrap>("Bootstrap");
    registry.Register<AppDelegateLoudspeaker>("AppDelegateLoudspeaker");
    registry.Register<DeviceSettingsManager>("DeviceSettingsManager");
}

}  // namespace ZDCore
