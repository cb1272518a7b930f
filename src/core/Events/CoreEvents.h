#pragma once

#include "core/Events/Event.h"

namespace ZDCore::UI {
class PopUpBase;
}

namespace ZDCore::Events {

// The core's static event hub. Each Send...Event invokes its event (nothing happens without
// subscribers); every send happens on the main thread and reaches the subscribers before it
// returns. Subscribers unsubscribe when they are destroyed.
class CoreEvents {
public:
    // The system back button (nothing in the game raises it; pop-ups listen).
    static inline Event<> SystemBackPressed;
    // A pop-up after it is created and parented, and when it is destroyed.
    static inline Event<UI::PopUpBase&> PopupShown;
    static inline Event<UI::PopUpBase&> PopupClosed;
    // The application pausing (true) or resuming (false): the high-priority event before the
    // store flush, the low-priority one after it.
    static inline Event<bool> ApplicationPausedHighPriority;
    static inline Event<bool> ApplicationPausedLowPriority;
    // The application quitting: before and after the store flush.
    static inline Event<> ApplicationQuitHighPriority;
    static inline Event<> ApplicationQuitLowPriority;
    // A play recorded by the usage statistics.
    static inline Event<> newPlayRecorded;

    static void SendSystemBackPressedEvent() { SystemBackPressed.Invoke(); }
    static void SendPopupShownEvent(UI::PopUpBase& popup) { PopupShown.Invoke(popup); }
    static void SendPopupClosedEvent(UI::PopUpBase& popup) { PopupClosed.Invoke(popup); }
    static void SendApplicationPausedHighPriorityEvent(bool pause) { ApplicationPausedHighPriority.Invoke(pause); }
    static void SendApplicationPausedLowPriorityEvent(bool pause) { ApplicationPausedLowPriority.Invoke(pause); }
    static void SendApplicationQuitHighPriorityEvent() { ApplicationQuitHighPriority.Invoke(); }
    static void SendApplicationQuitLowPriorityEvent() { ApplicationQuitLowPriority.Invoke(); }
    static void SendNewPlayRecordedEvent() { newPlayRecorded.Invoke(); }
};

}  // namespace ZDCore::Events
