/*
 * Lists what a trail in a level can be aimed at and builds the input script that pours a straight
 * trail to one such target and fires it. Targets collects hazards and enemies under the scene's
 * root; StraightTrail takes one, picks the nearest detonator, has StartBeside find a starting
 * point and leaves the drag's timing to StrokeRetimer. Nothing is played here. The script holds
 * world points that are put on the screen when applied, but the start is chosen with the camera as
 * it stands during the call, so the level must be built by then.
 */
#include "app/LevelProbe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "play/gunpowder/Detonator.h"
#include "play/hazards/Barrel.h"
#include "play/hazards/Cannon.h"
#include "play/hazards/DestructableBase.h"
#include "play/hazards/Dynamite.h"
#include "play/hazards/Fan.h"
#include "play/hazards/Fence.h"
#include "play/hazards/Ragdoll.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace {
using engine::Vector3;

// Both sorts of barrel share one class and differ by the "Breakable" tag. A hazard of a class not
// tested here is still listed, under the plain name "hazard".
std::string KindOf(DestructableBase& hazard) {
    if (dynamic_cast<Barrel*>(&hazard)) return hazard.GetSceneObject().CompareTag("Breakable") ? "armoured barrel" : "barrel";
    if (dynamic_cast<Dynamite*>(&hazard)) return "dynamite";
    if (dynamic_cast<Cannon*>(&hazard)) return "cannon";
    if (dynamic_cast<Fence*>(&hazard)) return "fence";
    if (dynamic_cast<Fan*>(&hazard)) return "fan";
    return "hazard";
}

bool InScene(engine::Component& c, const std::string& scene) {
    return c.GetTransform().Root()->GetSceneObject().Name() == scene;
}

// "B02/Left/Barrel" as "Left/Barrel".
std::string BelowRoot(engine::Component& c, const std::string& scene) {
    // Cuts the root's name and the slash, four characters for "B02/". The clamp covers a component
    // on the root itself: the path "B02" has only three, and substr would throw for a start beyond
    // the end.
    std::string path = c.GetSceneObject().Path();
    return path.substr(std::min(path.size(), scene.size() + 1));
}

Vector3 OnFloor(Vector3 p) {
    p.y = 0;
    return p;
}
// Whether a press at floor point `p` lands on the detonator (its box, as the pointer sees it).
bool PressHitsDetonator(engine::World& world, const Detonator& detonator, const Vector3& p) {
    engine::Camera* camera = engine::Camera::Main(world);
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world);
    if (!camera || !physics) throw std::runtime_error("probe: the level has no camera or no physics");
    // Goes to the screen and back: the ray runs through the pixel where the floor point shows, so
    // it can meet the detonator in front of a point that lies clear of it on the floor.
    Vector3 screen = camera->WorldToScreenPoint(p);
    auto hit = physics->RayCast(camera->ScreenPointToRay({screen.x, screen.y}), engine::PhysicsWorld::INFINITE_DISTANCE,
                                engine::ALL_LAYERS & ~engine::LayerBit(engine::IGNORE_RAYCAST_LAYER));
    return hit && hit->collider && hit->collider->GetTransform().IsChildOf(detonator.GetTransform());
}

// The point at START_DISTANCE from the detonator's foot, as near the way to `target` as the
// camera lets a press there pour: turned away from that way by 15 degrees at a time.
Vector3 StartBeside(engine::World& world, const Detonator& detonator, const Vector3& target) {
    Vector3 foot = OnFloor(detonator.GetTransform().Position());
    Vector3 way = (target - foot).Normalized();
    // A target at the detonator's foot gives no direction, so forward stands in for it.
    if (way == Vector3::Zero()) way = Vector3::Forward();
    for (int step = 0; step <= 12; ++step) {
        // Tries both sides before turning further: 0, 15, -15, 30, -30 degrees and on to 180. The
        // first clear point is thus the one turned least from the target.
        for (int side : {1, -1}) {
            float radians = static_cast<float>(side * step) * 15.0f * 3.14159265f / 180.0f;
            Vector3 turned{way.x * std::cos(radians) - way.z * std::sin(radians), 0,
                           way.x * std::sin(radians) + way.z * std::cos(radians)};
            Vector3 start = foot + turned * LevelProbe::START_DISTANCE;
            if (!PressHitsDetonator(world, detonator, start)) return start;
            // At 0 and at 180 degrees both sides give the same point, so one try is enough. That
            // makes 24 directions, the full circle in steps of 15 degrees.
            if (step == 0 || step == 12) break;
        }
    }
    throw std::runtime_error("probe: " + detonator.GetSceneObject().Path() + ": no floor beside it is clear of it on the screen");
}
}  // namespace

const std::vector<StrokeRetimer::Pace>& LevelProbe::Paces() {
    static const std::vector<StrokeRetimer::Pace> paces = {StrokeRetimer::PaceNamed("typical"), StrokeRetimer::PaceNamed("quick"),
                                                           StrokeRetimer::PaceNamed("flick")};
    return paces;
}

std::vector<LevelProbe::Target> LevelProbe::Targets(engine::World& world, const std::string& scene) {
    std::vector<Target> targets;
    for (DestructableBase* hazard : world.FindComponents<DestructableBase>())
        if (InScene(*hazard, scene))
            targets.push_back({BelowRoot(*hazard, scene), KindOf(*hazard), OnFloor(hazard->GetTransform().Position())});
    for (Ragdoll* enemy : world.FindComponents<Ragdoll>())
        if (InScene(*enemy, scene))
            targets.push_back({BelowRoot(*enemy, scene), "enemy", OnFloor(enemy->GetTransform().Position())});
    // Two objects of one name are told apart by their order: "Enemy", "Enemy#2".
    std::vector<std::string> names;
    // `names` keeps the names as they were before any suffix. Three objects called "Enemy" become
    // "Enemy", "Enemy#2" and "Enemy#3"; counting the changed names would give the third "#2"
    // again.
    for (Target& target : targets) {
        names.push_back(target.name);
        auto same = std::count(names.begin(), names.end(), target.name);
        if (same > 1) target.name.append("#").append(std::to_string(same));
    }
    return targets;
}

InputScript LevelProbe::StraightTrail(engine::World& world, const Target& target, float unitsPerFrame, int frame) {
    Detonator* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Detonator* detonator : world.FindComponents<Detonator>()) {
        // Both points lie at height 0, so a raised detonator or target does not change which one
        // is nearest. Of two equally near, the first found stays.
        float d = Vector3::Distance(OnFloor(detonator->GetTransform().Position()), target.position);
        if (d < best) {
            best = d;
            nearest = detonator;
        }
    }
    if (!nearest) throw std::runtime_error("probe: the level has no detonator");
    Vector3 start = StartBeside(world, *nearest, target.position);

    InputScript drag;
    // These three frames fix only the order and the places of the stroke; its real length in
    // frames comes from AtPace.
    drag.Add(InputScript::Event::AtWorld(frame, InputScript::Type::Down, start));
    drag.Add(InputScript::Event::AtWorld(frame + 1, InputScript::Type::Move, target.position));
    drag.Add(InputScript::Event::AtWorld(frame + 2, InputScript::Type::Up, target.position));
    InputScript trail = StrokeRetimer::AtPace(drag, unitsPerFrame);

    engine::Transform* handle = nearest->GetTransform().Find("Plunger/Handle");
    Vector3 press = handle ? handle->Position() : nearest->GetTransform().Position() + Vector3{0, 1, 0};
    // Counted from the last event of the re-timed trail, since a slow pace moves the release: with
    // the release on frame 95, the press comes on 125 and lets go on 131.
    int fire = trail.LastFrame() + FIRE_AFTER_FRAMES;
    // Presses the same detonator the trail starts from, which matters in a level with several.
    trail.Add(InputScript::Event::AtWorld(fire, InputScript::Type::Down, press));
    trail.Add(InputScript::Event::AtWorld(fire + 6, InputScript::Type::Up, press));
    return trail;
}
