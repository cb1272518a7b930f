#pragma once

#include "core/Plugins/INetworkSettings.h"
#include "platform/scene/Ref.h"

namespace ZDCore::UI {
class CoreUIInterface;
}

namespace ZDCore {

// Stand-in for the network-settings plug-in: the least the core access object needs. It answers
// from the engine's internet reachability (ApplicationEvents::IsInternetReachable of the current
// World): the game may be played when the network is reachable, and the device counts as in
// airplane mode when it is not. Bootstrap creates it and hands it the core UI interface (whose
// force-connection template a full plug-in would show). Main thread only.
class NetworkSettingsManager : public Plugins::INetworkSettings {
public:
    void Initialise(UI::CoreUIInterface* coreUIInterface);
    bool IsInitialised() const { return m_initialised; }

    bool CheckForConnectionToPlay() override;
    bool IsAirplaneMode() const override;

private:
    engine::Ref<UI::CoreUIInterface> m_coreUIInterface;
    bool m_initialised = false;
};

}  // namespace ZDCore
