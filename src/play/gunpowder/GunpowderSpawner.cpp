#include "play/gunpowder/GunpowderSpawner.h"

#include <algorithm>
#include <cmath>

#include "core/Haptics/HapticsAccess.h"
#include "play/GameManager.h"
#include "play/GameplayEvents.h"
#include "play/Level.h"
#include "play/screens/GameScreen.h"
#include "platform/camera/Camera.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "ui/ScreenManager.h"

void GunpowderSpawner::OnCreate() {
    GameplayEvents::ToggleInputEnabledEvent.Subscribe(this, &GunpowderSpawner::GameplayEvents_ToggleInputEnabledEvent);
    m_level = GetComponentInParent<Level>(true);
    m_camera = engine::Camera::Main(GetWorld());
    m_floorLayer = FLOOR_LAYER_MASK;
}

void GunpowderSpawner::OnDestroyed() {
    GameplayEvents::ToggleInputEnabledEvent.Unsubscribe(this, &GunpowderSpawner::GameplayEvents_ToggleInputEnabledEvent);
}

void GunpowderSpawner::GameplayEvents_ToggleInputEnabledEvent(bool inputIsEnabled) { m_inputEnabled = inputIsEnabled; }

void GunpowderSpawner::TriggerHaptics() {
    ZDCore::Umbrella::Instance().Haptics().Trigger(ZDCore::Umbrella::HapticsAccess::HapticType::MEDIUM);
    m_holdTimer = 0;
}

void GunpowderSpawner::CheckShowFTUE() {
    // An unfinished tutorial holds back the hint, not the way on: with the allowance used up there
    // is nothing left to follow its path with, so the detonator answers all the same.
    GameManager* manager = GameManager::Instance();
    const bool usedUp = manager && manager->SpawnedGunpowder() >= manager->MaxGunpowder();
    if (!m_level || !m_level->GetTutorial() || m_level->TutorialComplete() || usedUp)
        GameplayEvents::SendShowDetonateFTUEEvent();
}

// A press on the UI (the retry control) or on a scene control (the detonator's plunger) is the
// control's: it pours nothing, and it leaves the stroke state alone.
bool GunpowderSpawner::PressBeganOnControl() const {
    engine::World& world = GetWorld();
    engine::UiSystem* ui = engine::UiSystem::Find(world);
    auto* scene = world.GetSystem<engine::ScenePointerSystem>();
    return (ui && ui->Events().PressBeganOverUi()) || (scene && scene->PressBeganOnControl());
}

// Pouring belongs to play: while the level-complete or game-over screen (or its wipe) covers the
// level, nothing pours, whatever pouring's switch says.
bool GunpowderSpawner::GameScreenOnTop() const {
    auto* screens = GetWorld().FindComponent<ZDUserInterface::ScreenManager>(true);
    if (!screens) return true;  // no screen stack in this world: nothing covers the level
    ZDUserInterface::Screen* top = screens->GetCurrentScreen();
    return top && top->GetComponent<GameScreen>();
}

void GunpowderSpawner::OnLateUpdate() {
    engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();
    if (input.PointerWentDown()) m_pressOnControl = PressBeganOnControl();
    if (m_pressOnControl) {
        if (!input.PointerHeld()) m_pressOnControl = false;
        return;
    }
    if (!m_inputEnabled || !GameScreenOnTop()) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;

    if (!input.PointerHeld()) {
        if (input.PointerReleased()) {
            m_holdTimer = 0;
            m_lastPos = engine::Vector3::Zero();
            CheckShowFTUE();
        }
        return;
    }
    // Paused, the game stands still: nothing pours, and a stroke held through the pause starts
    // afresh where the pointer is when it ends (a release during it ends the stroke as usual).
    if (world.GetTime().Paused()) {
        m_lastPos = engine::Vector3::Zero();
        return;
    }
    // The allowance is checked once a frame, before the frame's placements, so the count can pass
    // it by up to one frame's grains.
    if (manager->MaxGunpowder() < manager->SpawnedGunpowder()) {
        CheckShowFTUE();
        SetEnabled(false);  // no more pouring in this level
        return;
    }
    m_holdTimer += world.GetTime().DeltaTime();
    if (m_holdTimer >= m_triggerHapticsTime) TriggerHaptics();

    if (!m_camera) m_camera = engine::Camera::Main(world);
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world);
    if (!m_camera || !physics) return;
    auto hit = physics->RayCast(m_camera->ScreenPointToRay(input.PointerPosition()),
                                engine::PhysicsWorld::INFINITE_DISTANCE, engine::LayerMask(m_floorLayer));
    if (!hit) return;  // m_lastPos keeps its value

    m_currentPos = hit->point;
    m_difference = m_lastPos - m_currentPos;
    engine::Random& random = world.GetRandom();
    if (m_lastPos == engine::Vector3::Zero()) {
        // Start of a stroke: three grains around the hit point, no event.
        for (int i = 0; i < GUNPOWDER_SPAWN_RATE_PER_FRAME; ++i) {
            engine::Vector3 p = m_currentPos + random.InsideUnitSphere() * GUNPOWDER_SPAWN_RADIUS;
            p.y = random.Range(SPAWN_HEIGHT_MIN, SPAWN_HEIGHT_MAX);
            PlaceGrain(p);
        }
    } else {
        // 1 to 10 steps, halves rounding to even; each step is a fixed share of the segment, so
        // a short movement fills only the start of its segment.
        int steps = static_cast<int>(std::nearbyint(1.0f + 9.0f * std::min(m_difference.Magnitude(), 1.0f)));
        for (int i = 0; i < steps; ++i) {
            engine::Vector3 base = engine::Vector3::Lerp(m_lastPos, m_currentPos, distanceStep * float(i));
            for (int g = 0; g < GUNPOWDER_SPAWN_RATE_PER_FRAME; ++g) {
                base = base + random.InsideUnitSphere() * GUNPOWDER_SPAWN_RADIUS;
                base.y = random.Range(SPAWN_HEIGHT_MIN, SPAWN_HEIGHT_MAX);
                PlaceGrain(base);
            }
            GameplayEvents::SendGunpowderSpawnedEvent(manager->SpawnedGunpowder());
        }
    }
    m_lastPos = m_currentPos;
}

void GunpowderSpawner::PlaceGrain(const engine::Vector3& position) {
    engine::World& world = GetWorld();
    engine::Quaternion rotation = engine::Quaternion::Euler(world.GetRandom().InsideUnitSphere() * 360.0f);
    engine::Transform* parent = m_level ? &m_level->GetTransform() : nullptr;
    world.Instantiate(m_gunpowderPrefab, position, rotation, parent);
    GameManager* manager = GameManager::Instance();
    manager->SetSpawnedGunpowder(static_cast<uint16_t>(manager->SpawnedGunpowder() + 1));
}

void GunpowderSpawner::Describe(engine::ComponentType<GunpowderSpawner>& t) {
    t.Field("m_gunpowderPrefab", &GunpowderSpawner::m_gunpowderPrefab)
        .Field("m_triggerHapticsTime", &GunpowderSpawner::m_triggerHapticsTime)
        .Field("distanceStep", &GunpowderSpawner::distanceStep);
}
