#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class Gunpowder;

// The plunger the player presses to light the trail. It collects the grains that land in its
// trigger volume; a press and release over it lights them and starts the resolve routine, which
// switches pouring off, waits 3 s of real time and then switches pouring back on, or, with the
// allowance exceeded, settles the loss. It also answers the spawner's hint request: the hand
// animation when grains wait to be fired, else the loss once the allowance is used up.
//
// A loss is declared only when it is true: nothing left to pour, no grain waiting to be fired
// (the hand invites a press instead) and nothing the firing set off still on its way
// (LevelActivity: the fire, a fuse, a rolling ball or boulder), or RESOLVE_CAP_SECONDS after the
// loss was first due, so that a level never hangs. Its real-time waits stand still while the game
// is paused.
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
    // Waits 3 s of real time, then settles the loss (allowance exceeded) or switches pouring back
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
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void CrossFadeTo(const char* state);
    // Grains in the catch that can still be fired (alive and unlit).
    bool HasGrainsToFire() const;
    // The loss of build `build` once the level is quiet or the cap has passed; the hand instead,
    // should grains wait to be fired by then.
    engine::Routine SettleLoss(int build);
    void StartSettlingLoss();

    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<Gunpowder>> m_nearbyGunpowder;
    bool m_pressed = false;
    bool m_canTrigger = false;
    bool m_settlingLoss = false;  // a SettleLoss routine is waiting
};
