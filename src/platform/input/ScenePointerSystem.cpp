/*
 * Turns the state of the primary pointer into enter, exit, down, up and click calls on scene
 * objects. Each frame OnInput finds the object under the pointer, unless a claim covers that
 * position, then moves the hover, then handles a press and last a release, so a quick tap can go
 * through all of it in one frame. m_hover and m_press carry the state from frame to frame, and one
 * PointerEvent is updated on the way.
 */
#include "platform/input/ScenePointerSystem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

constexpr LayerMask POINTER_LAYERS = ALL_LAYERS & ~LayerBit(IGNORE_RAYCAST_LAYER);

// An enabled component that declares a pointer handler.
bool TakesPointerEvents(World& world, const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        const ComponentTypeInfo* info = world.Types().FindComponentFor(*c);
        if (info && info->handlesPointer) return true;
    }
    return false;
}

}  // namespace

int ScenePointerSystem::AddClaim(Claim claim) {
    int id = m_nextClaimId++;
    m_claims.push_back({id, std::move(claim)});
    return id;
}

void ScenePointerSystem::RemoveClaim(int id) {
    std::erase_if(m_claims, [id](const ClaimEntry& e) { return e.id == id; });
}

bool ScenePointerSystem::Claimed(Vector2 position) const {
    for (const ClaimEntry& e : m_claims)
        if (e.claim && e.claim(position)) return true;
    return false;
}

SceneObject* ScenePointerSystem::ObjectUnder(World& world, Vector2 position, RaycastHit& hit) {
    Camera* camera = Camera::Main(world);
    PhysicsWorld* physics = PhysicsWorld::Find(world);
    if (!camera || !physics || !camera->PixelRect().Contains(position)) return nullptr;
    float reach = camera->FarClipPlane() - camera->NearClipPlane();
    Ray ray = camera->ScreenPointToRay(position);
    physics->RayCastSignature(ray, reach, POINTER_LAYERS, TriggerQuery::Collide, m_signature);
    LastCast& last = m_lastCast;
    // A cached miss is reused as it stands, a cached hit only while its Ref still yields an
    // object.
    bool same = last.valid && last.signature == m_signature && (!last.found || last.object);
    if (!same) {
        std::optional<RaycastHit> found = physics->RayCast(ray, reach, POINTER_LAYERS);
        last.valid = true;
        // The swap stores the new signature without copying it.
        last.signature.swap(m_signature);
        last.found = found && found->collider;
        last.object = last.found ? &found->collider->GetSceneObject() : nullptr;
        if (last.found) last.hit = *found;
    }
    if (!last.found) return nullptr;
    hit = last.hit;
    return last.object.Get();
}

void ScenePointerSystem::OnInput(World& world) {
    const Input& input = world.GetInput();
    if (!m_seen && !input.PointerChanged()) return;  // no pointer yet: nothing is under it
    m_seen = true;
    // Cleared on the first frame after the release rather than in it, so PressBeganOnControl still
    // answers while the release is handled.
    if (!input.PointerHeld() && !input.PointerReleased()) m_pressOnControl = false;
    Vector2 position = input.PointerPosition();
    // With exit-on-release the pointer still counts as present in the frame of the release, so a
    // click can land; from the next frame it is over nothing.
    bool present = !m_exitOnRelease || input.PointerHeld() || input.PointerWentDown() || input.PointerReleased();
    RaycastHit hit;
    SceneObject* over = present && !Claimed(position) ? ObjectUnder(world, position, hit) : nullptr;

    PointerEvent event;
    event.position = position;
    event.currentTarget = over;
    event.pressTarget = m_press;
    event.pressPosition = m_pressPosition;
    if (over) {
        event.worldPosition = hit.point;
        event.worldNormal = hit.normal;
    }
    // Runs before the press so that OnPointerEnter comes ahead of OnPointerDown. m_press still
    // holds the earlier press here.
    MoveHover(world, over, event);

    if (input.PointerWentDown()) {
        m_press = over;
        m_pressPosition = position;
        m_pressOnControl = over && TakesPointerEvents(world, *over);
        event.pressTarget = m_press;
        event.pressPosition = position;
        event.overPressTarget = over != nullptr;
        if (over) world.Handlers().CallEach(*over, "OnPointerDown", [&](Component& c) { c.OnPointerDown(event); });
    }
    if (input.PointerReleased()) {
        SceneObject* target = m_press.Get();
        // Emptied before the handlers run, so Pressed() is already null inside them; the event
        // carries the target instead.
        m_press.Reset();
        if (target) {
            event.pressTarget = target;
            // A press on a button released beside it gives false: the button gets OnPointerUp but
            // no OnPointerClick.
            event.overPressTarget = target == over;
            world.Handlers().CallEach(*target, "OnPointerUp", [&](Component& c) { c.OnPointerUp(event); });
            if (event.overPressTarget)
                world.Handlers().CallEach(*target, "OnPointerClick", [&](Component& c) { c.OnPointerClick(event); });
        }
        if (m_exitOnRelease) {
            event.pressTarget.Reset();
            event.currentTarget.Reset();
            event.overPressTarget = false;
            MoveHover(world, nullptr, event);
        }
    }
}

void ScenePointerSystem::MoveHover(World& world, SceneObject* over, PointerEvent& event) {
    SceneObject* previous = m_hover.Get();
    if (previous == over) return;
    // Stored before the handlers run, so Hovered() already names the new object during
    // OnPointerExit.
    m_hover = over;
    SceneObject* press = m_press.Get();
    if (previous) {
        // False when the pointer leaves the press target, as over is then another object or null;
        // true on dragging back onto it.
        event.overPressTarget = press && press == over;
        world.Handlers().CallEach(*previous, "OnPointerExit", [&](Component& c) { c.OnPointerExit(event); });
    }
    // Asked again because the exit handler may have changed the hover or destroyed the object
    // about to be entered.
    if (over && m_hover.Get() == over) {
        event.overPressTarget = press && press == over;
        world.Handlers().CallEach(*over, "OnPointerEnter", [&](Component& c) { c.OnPointerEnter(event); });
    }
}

}  // namespace engine
