/*
 * Start-up step that builds the haptics manager on its own lasting object and returns the shared
 * access object that callers reach it through.
 */
#include "haptics/HapticsInterface.h"

#include "haptics/HapticsManager.h"
#include "haptics/HapticsManagerAccess.h"
#include "platform/scene/World.h"

namespace ZDHaptics::Interface {

std::shared_ptr<ZDCore::Umbrella::HapticsAccess> HapticsInterface::StartHaptics(engine::Transform* parent) {
    engine::World& world = GetWorld();
    engine::SceneObject& object = world.CreateObject("Haptics", parent);
    world.KeepAcrossSceneLoads(object);
    Haptics::HapticsManager* manager = object.AddComponent<Haptics::HapticsManager>();
    // Has to run before triggers can work: it supplies the back-end and the support flag that
    // Trigger tests.
    manager->Initialise();
    m_hapticsManager = manager;
    return std::make_shared<Haptics::HapticsManagerAccess>(*manager);
}

}  // namespace ZDHaptics::Interface
