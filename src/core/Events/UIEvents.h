#pragma once

#include "core/Events/Event.h"

namespace ZDCore::Events {

// The UI's static event hub. The pop-up base raises PopUpShown with the active pop-up count each
// time the count changes; the other events are raised by nothing in the game. Sends are
// synchronous and do nothing without subscribers.
class UIEvents {
public:
    static inline Event<int> PopUpShown;   // totalActivePopUps
    static inline Event<int> PopUpClosed;  // totalActivePopUps
    static inline Event<> SubscriptionOpened;
    static inline Event<> SubscriptionClosed;

    static void SendPopUpShownEvent(int totalActivePopUps) { PopUpShown.Invoke(totalActivePopUps); }
    static void SendPopUpClosedEvent(int totalActivePopUps) { PopUpClosed.Invoke(totalActivePopUps); }
    static void SendSubscriptionOpenedEvent() { SubscriptionOpened.Invoke(); }
    static void SendSubscriptionClosedEvent() { SubscriptionClosed.Invoke(); }
};

}  // namespace ZDCore::Events
