#include "play/gunpowder/Detonator.h"

#include <algorithm>

#include "play/GameManager.h"
#include "play/GameplayEvents.h"
#include "play/LevelActivity.h"
#include "play/gunpowder/Gunpowder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"

void Detonator::OnCreate() {
    GameplayEvents::ShowDetonateFTUEEvent.Subscribe(this, &Detonator::GameplayEvents_ShowFTUE);
    m_animator = GetComponent<engine::Animator>();
}

void Detonator::OnDestroyed() {
    GameplayEvents::ShowDetonateFTUEEvent.Unsubscribe(this, &Detonator::GameplayEvents_ShowFTUE);
}

// Deactivated, its routines stop: a later request must be able to start the watch again.
void Detonator::OnDisable() { m_settlingLoss = false; }

void Detonator::CrossFadeTo(const char* state) {
    if (m_animator) m_animator->CrossFade(state, CROSS_FADE);
}

void Detonator::OnPointerEnter(const engine::PointerEvent&) { m_canTrigger = true; }

void Detonator::OnPointerExit(const engine::PointerEvent&) {
    m_canTrigger = false;
    // Leaving while pressed cancels the press, so the plunger springs back and lights nothing.
    if (m_pressed) {
        m_pressed = false;
        CrossFadeTo(STATE_RESET);
    }
}

void Detonator::OnPointerDown(const engine::PointerEvent&) {
    if (!m_canTrigger) return;
    m_pressed = true;
    CrossFadeTo(STATE_PRESSED);
}

void Detonator::OnPointerUp(const engine::PointerEvent&) {
    // Only a release still over the detonator fires it.
    if (!m_canTrigger) return;
    m_pressed = false;
    CrossFadeTo(STATE_ACTIVATED);
    BurnSurroundingGunpowder();
}

void Detonator::OnTriggerEnter(engine::Collider& other) { CollectGrain(other); }

void Detonator::CollectGrain(engine::Collider& other) {
    Gunpowder* grain = other.GetSceneObject().GetComponent<Gunpowder>();
    if (!grain) return;
    // A grain may enter more than once, so it is listed only if not there yet.
    if (std::none_of(m_nearbyGunpowder.begin(), m_nearbyGunpowder.end(),
                     [grain](const engine::Ref<Gunpowder>& r) { return r.Get() == grain; }))
        m_nearbyGunpowder.emplace_back(grain);
}

void Detonator::BurnSurroundingGunpowder() {
    ++m_firings;
    m_settleAgain = false;  // only this firing's own check, or a later request, asks for a verdict now
    auto grains = std::move(m_nearbyGunpowder);
    m_nearbyGunpowder.clear();
    for (auto& g : grains)
        if (g) g->BurnGunpowder();
    StartRoutine(ResolveGameOverCheck());
}

engine::Routine Detonator::ResolveGameOverCheck() {
    GameManager* manager = GameManager::Instance();
    const int build = manager ? manager->CurrentBuild() : 0;
    GameplayEvents::SendInputEnabledEvent(false);
    co_await engine::WaitForUnpausedRealSeconds{RESOLVE_SECONDS};
    manager = GameManager::Instance();
    // The check belongs to the build it was fired in: after a retry or a clean it decides nothing.
    if (!manager || !manager->IsBuildInPlay(build)) co_return;
    if (PowderUsedUp(*manager))
        StartSettlingLoss();
    else if (!Decided(*manager))
        GameplayEvents::SendInputEnabledEvent(true);  // a decided level's screen keeps pouring off
}

void Detonator::GameplayEvents_ShowFTUE() {
    if (HasGrainsToFire()) ShowHand();
    GameManager* manager = GameManager::Instance();
    if (manager && PowderUsedUp(*manager)) StartSettlingLoss();
}

bool Detonator::PowderUsedUp(const GameManager& manager) {
    return manager.SpawnedGunpowder() >= manager.MaxGunpowder();
}

bool Detonator::Decided(const GameManager& manager) { return manager.ResolvedWin() || manager.ResolvedLoss(); }

bool Detonator::HasGrainsToFire() const {
    return std::any_of(m_nearbyGunpowder.begin(), m_nearbyGunpowder.end(),
                       [](const engine::Ref<Gunpowder>& g) { return g && !g->Ignited(); });
}

void Detonator::ShowHand() {
    if (!m_animator) return;
    // Asked again while it shows, the hand keeps its rhythm.
    if (m_animator->GetCurrentAnimatorStateInfo().IsName(STATE_HAND_TUTORIAL) ||
        (m_animator->IsInTransition() && m_animator->GetNextAnimatorStateInfo().IsName(STATE_HAND_TUTORIAL)))
        return;
    CrossFadeTo(STATE_HAND_TUTORIAL);
}

void Detonator::StartSettlingLoss() {
    if (m_settlingLoss) {  // one watch serves every request
        m_settleAgain = true;
        return;
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    m_settlingLoss = true;
    StartRoutine(SettleLoss(manager->CurrentBuild()));
}

engine::Routine Detonator::SettleLoss(int build) {
    int firing = m_firings;
    for (;;) {
        co_await UntilQuiet();
        GameManager* manager = GameManager::Instance();
        // Decided or retried: nothing to settle.
        if (!manager || !manager->IsBuildInPlay(build) || Decided(*manager)) break;
        if (m_firings != firing) {
            // Fired again: that firing's own check asks for the verdict. Asked already, while this
            // watch waited for the level to settle, it is this watch's to serve; else the check
            // starts a watch of its own.
            if (!m_settleAgain) break;
            m_settleAgain = false;
            firing = m_firings;
        }
        if (!HasGrainsToFire()) {
            manager->HandleGameOver();
            break;
        }
        // A press can still win: the hand shows the way on until the grains are fired or gone.
        ShowHand();
        co_await engine::WaitUntil{[this, firing] { return !HasGrainsToFire() || m_firings != firing; }};
    }
    m_settlingLoss = false;
}

engine::Routine Detonator::UntilQuiet() {
    const LevelActivity* activity = &LevelActivity::Of(GetWorld());
    const engine::Time* time = &GetWorld().GetTime();
    const double cap = time->UnpausedRealTime() + RESOLVE_CAP_SECONDS;
    co_await engine::WaitUntil{[activity, time, cap] {
        return !time->Paused() && (activity->Quiet() || time->UnpausedRealTime() >= cap);
    }};
}
