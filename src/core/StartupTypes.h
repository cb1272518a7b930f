#pragma once

namespace engine {
class TypeRegistry;
}

namespace ZDCore {

// Registers the start-up component (Bootstrap) and the plug-in stand-in components it creates
// (AppDelegateLoudspeaker, DeviceSettingsManager).
void RegisterStartupTypes(engine::TypeRegistry& registry);

}  // namespace ZDCore
