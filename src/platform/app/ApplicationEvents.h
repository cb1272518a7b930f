#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The application's lifecycle as the game sees it: pause and resume, quit, low memory, plus the
// target frame rate, internet reachability and the request to unload unused assets.
//
// The window back-end (SDL's background, focus and quit events) or the headless runner calls the
// Raise operations on the main thread; subscribers run synchronously inside that call. One
// instance, owned by the World and handed out by reference; it is neither copied nor moved, so
// subscribers may keep a reference to it.
class ApplicationEvents {
public:
    // Identifies one subscription; never reused within an instance, 0 is none.
    using SubscriptionId = uint64_t;

    // A subscriber list. Raising calls the subscribers as the list stood when the raise began,
    // in subscription order: one added during a raise is first called by the next raise, one
    // removed during a raise is still called by that raise (so a subscriber that removes another
    // must keep what that one uses alive until the raise returns). An exception from a subscriber
    // propagates to the raiser and the rest of the list is not called.
    template <typename... Args>
    class Event {
    public:
        using Handler = std::function<void(Args...)>;

        explicit Event(SubscriptionId* nextId) : m_nextId(nextId) {}

        SubscriptionId Subscribe(Handler handler) {
            SubscriptionId id = (*m_nextId)++;
            m_subscribers.push_back({id, std::move(handler)});
            return id;
        }

        // True when the subscription existed (it then never runs again after the current raise).
        bool Unsubscribe(SubscriptionId id) {
            for (auto it = m_subscribers.begin(); it != m_subscribers.end(); ++it) {
                if (it->id != id) continue;
                m_subscribers.erase(it);
                return true;
            }
            return false;
        }

        size_t SubscriberCount() const { return m_subscribers.size(); }

    private:
        friend class ApplicationEvents;

        struct Subscriber {
            SubscriptionId id;
            Handler handler;
        };

        void Raise(Args... args) {
            std::vector<Subscriber> snapshot = m_subscribers;
            for (const Subscriber& subscriber : snapshot) subscriber.handler(args...);
        }

        SubscriptionId* m_nextId;
        std::vector<Subscriber> m_subscribers;
    };

    // The target frame rate's value meaning "the platform's default".
    static constexpr int PLATFORM_DEFAULT_FRAME_RATE = -1;

    ApplicationEvents() = default;
    ApplicationEvents(const ApplicationEvents&) = delete;
    ApplicationEvents& operator=(const ApplicationEvents&) = delete;

    // `pause` true when the application goes to the background (minimised, focus lost), false
    // when it comes back.
    Event<bool>& Paused() { return m_paused; }
    Event<>& Quitting() { return m_quitting; }
    Event<>& LowMemory() { return m_lowMemory; }

    // Called by the window back-end or the headless runner. RaisePause records the state before
    // calling the subscribers; RaiseQuit marks the application as quitting for good.
    void RaisePause(bool pause);
    void RaiseQuit();
    void RaiseLowMemory();

    bool IsPaused() const { return m_isPaused; }
    bool IsQuitting() const { return m_isQuitting; }

    // Frames per second the frame loop aims at; PLATFORM_DEFAULT_FRAME_RATE (the default) leaves
    // it to the platform. Values of 0 or below are stored as PLATFORM_DEFAULT_FRAME_RATE.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    // True when some network interface other than loopback is up and running with an IPv4 or
    // IPv6 address that is not link-local (a carrier or a local network; no host is contacted).
    // The override, when set, answers instead: tests and headless runs use it to be repeatable.
    bool IsInternetReachable() const;
    void SetInternetReachabilityOverride(std::optional<bool> reachable) { m_reachabilityOverride = reachable; }

    // The game's request to free assets nothing uses (it answers low memory this way). Counted,
    // and passed to the renderer's hook when one is set; without a hook there is nothing to free.
    void RequestUnloadUnusedAssets();
    int UnloadUnusedAssetsRequests() const { return m_unloadRequests; }
    void SetUnloadUnusedAssetsHook(std::function<void()> hook) { m_unloadHook = std::move(hook); }

    // The check IsInternetReachable makes without its override.
    static bool AnyNetworkInterfaceUp();

private:
    SubscriptionId m_nextId = 1;
    Event<bool> m_paused{&m_nextId};
    Event<> m_quitting{&m_nextId};
    Event<> m_lowMemory{&m_nextId};
    bool m_isPaused = false;
    bool m_isQuitting = false;
    int m_targetFrameRate = PLATFORM_DEFAULT_FRAME_RATE;
    std::optional<bool> m_reachabilityOverride;
    int m_unloadRequests = 0;
    std::function<void()> m_unloadHook;
};

}  // namespace engine
