#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;
class World;
struct RaycastHit;

// Pointer events on scene objects with colliders, by a ray from the main camera (Camera::Main)
// through the primary pointer, against every layer but "Ignore Raycast" (layer 2), triggers
// included. Added once, after the PhysicsWorld:  world.AddSystem<engine::ScenePointerSystem>();
// it runs in the OnInput stage (World stage 2) each frame the pointer has been seen.
//
// Events go to the enabled components of the object that carries the collider hit (not to its
// parents), in this order within a frame:
//   OnPointerExit   to the object the pointer was over, when it is over another one or nothing
//   OnPointerEnter  to the object it is over now
//   OnPointerDown   to that object when the pointer went down this frame; it becomes the press target
//   OnPointerUp     to the press target when the pointer was released this frame, wherever the
//                   pointer is (overPressTarget tells whether it is still over it)
//   OnPointerClick  to the press target after OnPointerUp, when the release was over it
// With exit-on-release (touch screens) the object under a lifted finger also gets OnPointerExit
// after the release. A destroyed object gets nothing more.
//
// Claims come first: when any claim answers true for the pointer's position (the canvas UI has an
// element there), the scene sees the pointer over nothing, so UI in front blocks the scene.
//
// The ray is cast again only when its answer may have changed: the ray itself (the pointer, the
// camera), or a collider it would meet (PhysicsWorld::RayCastSignature).
class ScenePointerSystem final : public EngineSystem {
public:
    using Claim = std::function<bool(Vector2 screenPosition)>;

    // Returns an id for RemoveClaim. Claims are asked in the order they were added.
    int AddClaim(Claim claim);
    void RemoveClaim(int id);

    bool ExitOnRelease() const { return m_exitOnRelease; }
    void SetExitOnRelease(bool exit) { m_exitOnRelease = exit; }

    // The object under the pointer and the press target, as of the last OnInput.
    SceneObject* Hovered() const { return m_hover.Get(); }
    SceneObject* Pressed() const { return m_press.Get(); }
    // The press that is held (or was released in the last OnInput) began on an object with a
    // component that takes pointer events: a control of the scene, such as a button or plunger.
    bool PressBeganOnControl() const { return m_pressOnControl; }

    void OnInput(World& world) override;

private:
    struct ClaimEntry {
        int id;
        Claim claim;
    };
    bool Claimed(Vector2 position) const;
    SceneObject* ObjectUnder(World& world, Vector2 position, RaycastHit& hit);
    void MoveHover(World& world, SceneObject* over, PointerEvent& event);

    std::vector<ClaimEntry> m_claims;
    int m_nextClaimId = 1;
    bool m_exitOnRelease = false;
    bool m_seen = false;
    Ref<SceneObject> m_hover;
    Ref<SceneObject> m_press;
    Vector2 m_pressPosition;
    bool m_pressOnControl = false;

    // The last ray cast and what it found.
    struct LastCast {
        bool valid = false;
        std::vector<uint64_t> signature;
        bool found = false;
        Ref<SceneObject> object;
        RaycastHit hit;
    };
    LastCast m_lastCast;
    std::vector<uint64_t> m_signature;
};

}  // namespace engine
