#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class GameManager;
class Gunpowder;

// The plunger the player presses to light the trail. It collects the grains that land in its
// trigger volume; a press and release over it lights them and starts the resolve routine, which
// switches pouring off, waits 3 s of real time and then switches pouring back on, or, with the
// allowance used up, settles the loss. It also answers the spawner's hint request: the hand
// animation when grains wait to be fired, and with the allowance used up the loss.
//
// A loss is declared only when it is true: nothing left to pour, no grain waiting to be fired
// (the hand invites a press instead, for as long as they wait) and nothing the firings set off
// still on its way (LevelActivity: the fire, a fuse, a rolling ball or boulder; waited for at most
// RESOLVE_CAP_SECONDS at a time, so that a level never hangs). "Used up" is the poured count at
// or past the allowance everywhere here: at the allowance the gauge reads empty, and a firing
// there that gave pouring back would leave the player nothing to do. Its real-time waits stand
// still while the game is paused.
//
// The template supplies a collider for pointer events, a trigger volume that catches landing
// grains (on a GrainCatcher child that the pointer passes through, so that a stroke at the
// detonator's foot does not press it), and an animator with the states below.
class Detonator : public engine::Component {
public:
    static constexpr const char* STATE_PRESSED = "DetonatorPressed";
    static constexpr const char* STATE_ACTIVATED = "DetonatorActivated";
    static constexpr const char* STATE_RESET = "DetonatorReset";
    static constexpr const char* STATE_HAND_TUTORIAL = "DetonatorHandTutorial";
    // Every change of state cross-fades over this share of the current state's length.
    static constexpr float CROSS_FADE = 0.1f;
    static constexpr double RESOLVE_SECONDS = 3.0;
    // Longest wait, once a loss is due, for what is still on its way.
    static constexpr double RESOLVE_CAP_SECONDS = 20.0;

    void BurnSurroundingGunpowder();
    // Waits 3 s of real time, then settles the loss (allowance used up) or switches pouring back
    // on unless the level is decided; a check whose build has ended meanwhile (a retry, a clean)
    // does neither.
    engine::Routine ResolveGameOverCheck();
    // Collects the grain `other` belongs to, if it is one (the trigger volume's enter, on this
    // object or on its GrainCatcher child).
    void CollectGrain(engine::Collider& other);
    void GameplayEvents_ShowFTUE();

    const std::vector<engine::Ref<Gunpowder>>& NearbyGunpowder() const { return m_nearbyGunpowder; }
    bool Pressed() const { return m_pressed; }
    bool CanTrigger() const { return m_canTrigger; }

    void OnCreate() override;
    void OnDestroyed() override;
    void OnDisable() override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void CrossFadeTo(const char* state);
    static bool PowderUsedUp(const GameManager& manager);
    static bool Decided(const GameManager& manager);
    // Grains in the catch that can still be fired (alive and unlit).
    bool HasGrainsToFire() const;
    // The hint, unless it already shows.
    void ShowHand();
    // The loss of build `build` once nothing can happen any more: after UntilQuiet, unless grains
    // wait to be fired (then the hand, until they are fired or gone, and the watch goes on). Ends
    // without a loss when the level is decided or the detonator fires again.
    void StartSettlingLoss();
    engine::Routine SettleLoss(int build);
    // Until nothing the firings set off is on its way, or RESOLVE_CAP_SECONDS have passed, and the
    // game is not paused.
    engine::Routine UntilQuiet();

    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<Gunpowder>> m_nearbyGunpowder;
    bool m_pressed = false;
    bool m_canTrigger = false;
    bool m_settlingLoss = false;  // a SettleLoss routine is watching
    bool m_settleAgain = false;   // asked for since the last firing while that routine watched
    int m_firings = 0;
};
