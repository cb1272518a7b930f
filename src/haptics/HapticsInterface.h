#pragma once

#include <memory>

#include "core/Haptics/HapticsStartup.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDHaptics::Haptics {
class HapticsManager;
}

namespace ZDHaptics::Interface {

// On the start-up scene object, {"type": "HapticsInterface"}: the start-up's way to the haptics
// manager. StartHaptics makes the object "Haptics" under the given parent, kept across scene
// loads, adds the manager with the desktop back-end and hands back the access object for
// Umbrella. No configured fields.
class HapticsInterface : public ZDCore::HapticsStartup {
public:
    static void Describe(engine::ComponentType<HapticsInterface>&) {}

    std::shared_ptr<ZDCore::Umbrella::HapticsAccess> StartHaptics(engine::Transform* parent) override;

    // The manager StartHaptics made, or nullptr.
    Haptics::HapticsManager* GetHapticsManager() const { return m_hapticsManager.Get(); }

private:
    engine::Ref<Haptics::HapticsManager> m_hapticsManager;
};

}  // namespace ZDHaptics::Interface
