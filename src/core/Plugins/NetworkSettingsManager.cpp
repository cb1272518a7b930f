/*
 * Answers both network questions from one check made afresh on each call, so the two answers are
 * opposites.
 */
#include "core/Plugins/NetworkSettingsManager.h"

#include "core/UI/CoreUIInterface.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/scene/World.h"

namespace ZDCore {

namespace {
bool Reachable() {
    engine::World* world = engine::World::CurrentOrNull();
    // With no current World there is no Application to ask, so the network interfaces are looked
    // at instead.
    return world ? world->Application().IsInternetReachable() : engine::ApplicationEvents::AnyNetworkInterfaceUp();
}
}  // namespace

void NetworkSettingsManager::Initialise(UI::CoreUIInterface* coreUIInterface) {
    m_coreUIInterface = coreUIInterface;
    m_initialised = true;
}

bool NetworkSettingsManager::CheckForConnectionToPlay() { return Reachable(); }

bool NetworkSettingsManager::IsAirplaneMode() const { return !Reachable(); }

}  // namespace ZDCore
