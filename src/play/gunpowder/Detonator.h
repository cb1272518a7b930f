#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

class Gunpowder;

// The plunger the player presses to light the trail. It collects the grains that land in its
// trigger volume; a press and release over it lights them and starts the resolve routine, which
// switches pouring off, waits 3 s of real time and then declares the level lost (allowance
// exceeded) or switches pouring back on. It also answers the spawner's hint request: the hand
// animation when grains touch it, a loss when none do and the allowance is used up.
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

    void BurnSurroundingGunpowder();
    // Waits 3 s of real time, then settles a loss or switches pouring back on; a check whose
    // build has ended meanwhile (a retry, a clean) does neither.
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

    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<Gunpowder>> m_nearbyGunpowder;
    bool m_pressed = false;
    bool m_canTrigger = false;
};
