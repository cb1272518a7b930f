#pragma once

#include "core/Events/Event.h"

// The static hub through which gameplay components talk: seven events and their send operations.
// Subscribers are identified by (target, handler method) and name their handlers after the hub
// and the event:
//
//   GameplayEvents::GunpowderSpawnedEvent.Subscribe(this, &GameScreen::GameplayEvents_GunpowderSpawnedEvent);
//   GameplayEvents::GunpowderSpawnedEvent.Unsubscribe(this, &GameScreen::GameplayEvents_GunpowderSpawnedEvent);
//
// Subscribing appends (twice means two calls); unsubscribing removes the last matching entry.
// A send calls the list as it stood when the send began, in subscription order, synchronously;
// a handler that unsubscribes itself or another one changes the next send, not this one. A send
// without subscribers does nothing. Components subscribe when created and unsubscribe when
// destroyed. Main thread only.
class GameplayEvents {
public:
    // Callback types, named by their arguments.
    using BasicDelegate = ZDCore::Events::Event<>;
    using IntDelegate = ZDCore::Events::Event<int>;
    using BoolDelegate = ZDCore::Events::Event<bool>;

    // Grains poured so far in the level, after each placement step of a stroke (spawner).
    static inline IntDelegate GunpowderSpawnedEvent;
    // Pouring on or off (game screen, level-complete and game-over screens, detonator).
    static inline BoolDelegate ToggleInputEnabledEvent;
    // The finger was lifted or the allowance exceeded: the detonator shows its hint or settles a
    // loss (spawner).
    static inline BasicDelegate ShowDetonateFTUEEvent;
    // The level was won / lost (game manager).
    static inline BasicDelegate LevelComplete;
    static inline BasicDelegate GameOver;
    // Raised by nothing in the game; available to the toolkit.
    static inline BasicDelegate RestartedGame;
    static inline BasicDelegate GameStarted;

    static void SendGunpowderSpawnedEvent(int spawned) { GunpowderSpawnedEvent.Invoke(spawned); }
    static void SendInputEnabledEvent(bool enabled) { ToggleInputEnabledEvent.Invoke(enabled); }
    static void SendShowDetonateFTUEEvent() { ShowDetonateFTUEEvent.Invoke(); }
    static void SendLevelCompleteEvent() { LevelComplete.Invoke(); }
    static void SendGameOverEvent() { GameOver.Invoke(); }
    static void SendRestartGameEvent() { RestartedGame.Invoke(); }
    static void SendGameStartedEvent() { GameStarted.Invoke(); }
};
