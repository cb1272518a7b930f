#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Camera;
}
class Level;

// Turns the player's finger into a trail of grains on the level's floor. While the finger is held,
// every frame (after all per-frame work) it casts a ray from the camera through the finger onto
// the floor layer and places grains along the segment from the last frame's floor point, three
// per step with a small accumulated scatter, counting each against the game manager's allowance.
// It pulses haptics while the finger stays down and, when the finger is lifted or the allowance
// runs out, asks the detonator for its hint (unless the level's tutorial is incomplete and
// powder is left).
//
// It pours only while the game screen is on top of the screen stack and pouring is switched on;
// a press that begins on a control (a UI element, the detonator) is the control's from its start
// to its release and pours nothing.
//
// Configured: m_gunpowderPrefab (the grain template). One spawner per level, below its Level.
class GunpowderSpawner : public engine::Component {
public:
    static constexpr uint16_t GUNPOWDER_SPAWN_RATE_PER_FRAME = 3;
    static constexpr float GUNPOWDER_SPAWN_RADIUS = 0.1f;
    static constexpr int FLOOR_LAYER_MASK = 512;  // layer 9 only
    static constexpr float SPAWN_HEIGHT_MIN = 1.0f;
    static constexpr float SPAWN_HEIGHT_MAX = 1.5f;

    void TriggerHaptics();
    void CheckShowFTUE();
    void GameplayEvents_ToggleInputEnabledEvent(bool inputIsEnabled);

    bool InputEnabled() const { return m_inputEnabled; }
    const engine::Vector3& LastPosition() const { return m_lastPos; }

    void OnCreate() override;
    void OnDestroyed() override;
    void OnLateUpdate() override;

    static void Describe(engine::ComponentType<GunpowderSpawner>& t);

private:
    void PlaceGrain(const engine::Vector3& position);
    bool PressBeganOnControl() const;
    bool GameScreenOnTop() const;

    engine::TemplateRef m_gunpowderPrefab;
    engine::Ref<Level> m_level;
    engine::Ref<engine::Camera> m_camera;
    int m_floorLayer = FLOOR_LAYER_MASK;
    bool m_inputEnabled = true;
    float m_holdTimer = 0;
    float m_triggerHapticsTime = 0.75f;
    float distanceStep = 0.1f;
    engine::Vector3 m_lastPos;
    engine::Vector3 m_currentPos;
    engine::Vector3 m_difference;
    bool m_pressOnControl = false;  // the held press began on a control
};
