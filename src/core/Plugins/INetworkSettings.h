#pragma once

namespace ZDCore::Plugins {

// What the core asks of the network-settings plug-in. Main thread only.
class INetworkSettings {
public:
    virtual ~INetworkSettings() = default;
    // True when the game may be played now (a connection where one is required).
    virtual bool CheckForConnectionToPlay() = 0;
    // True when the device reports airplane mode (no network at all).
    virtual bool IsAirplaneMode() const = 0;
};

}  // namespace ZDCore::Plugins
