/*
 * Keeps the application's lifecycle state, passes its events to subscribers and answers whether a
 * network seems reachable. The Raise calls for pause and quit set their flag before running the
 * subscribers, so a handler that asks already sees the new state. Reachability comes from the
 * override if set, otherwise from a fresh scan of the interfaces.
 */
#include "platform/app/ApplicationEvents.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace engine {

namespace {

// Link-local addresses come up on a cable with no network behind it, so they prove nothing.
bool IsRoutableAddress(const sockaddr* address) {
    // getifaddrs may list an interface without an address.
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        // The shift below needs host byte order: 0xA9FE0307 shifted right by 16 gives 0xA9FE and
        // is refused.
        uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE;  // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
    }
    return false;  // AF_PACKET and other link-level entries carry no network address
}

}  // namespace

void ApplicationEvents::RaisePause(bool pause) {
    m_isPaused = pause;
    m_paused.Raise(pause);
}

void ApplicationEvents::RaiseQuit() {
    m_isQuitting = true;
    m_quitting.Raise();
}

void ApplicationEvents::RaiseLowMemory() {
    m_lowMemory.Raise();
}

void ApplicationEvents::SetTargetFrameRate(int framesPerSecond) {
    m_targetFrameRate = framesPerSecond > 0 ? framesPerSecond : PLATFORM_DEFAULT_FRAME_RATE;
}

bool ApplicationEvents::IsInternetReachable() const {
    // Tests whether an override exists, not its value, so an override of false answers false
    // without a scan.
    return m_reachabilityOverride ? *m_reachabilityOverride : AnyNetworkInterfaceUp();
}

bool ApplicationEvents::AnyNetworkInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;  // the system cannot tell: treat as offline
    const unsigned REQUIRED = IFF_UP | IFF_RUNNING;
    bool found = false;
    // Stops at the first hit, so a later entry cannot overwrite found.
    for (const ifaddrs* entry = interfaces; entry && !found; entry = entry->ifa_next) {
        bool usable = (entry->ifa_flags & REQUIRED) == REQUIRED && !(entry->ifa_flags & IFF_LOOPBACK);
        found = usable && IsRoutableAddress(entry->ifa_addr);
    }
    freeifaddrs(interfaces);
    return found;
}

void ApplicationEvents::RequestUnloadUnusedAssets() {
    // Counted before the hook runs, so the hook already sees its own request in the count.
    ++m_unloadRequests;
    if (m_unloadHook) m_unloadHook();
}

}  // namespace engine
