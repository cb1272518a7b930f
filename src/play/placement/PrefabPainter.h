/*
 * Holds the level-design brush's settings as plain public data with their defaults. The
 * constructor turns frame calls off, and two static functions describe the enums and fields to the
 * type registry; no method here acts on the values.
 */
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

// Settings of the level-design brush that scatters templates over surfaces. Nothing here runs in
// play: the painting itself lives in the level-design tools; the component only carries what they
// read.
class PrefabPainter : public engine::Component {
public:
    // The numbers are written out in these enums, so reordering the names does not change their
    // values.
    enum class HandleType { CIRCLE = 0, CUBE = 1, SPHERE = 2 };
    enum class SpawnOrigin { CENTRE = 0, BOTTOM = 1 };
    enum class RotationDirection { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, RIGHT = 4, LEFT = 5 };

    PrefabPainter() { SetReceivesFrameCalls(false); }

    std::vector<engine::TemplateRef> prefabToSpawn;
    // A list of its own beside prefabToSpawn; the component does not tie the two lengths together.
    std::vector<float> randomWeights;
    engine::Ref<engine::SceneObject> spawnParent;
    // As a bit mask, -1 has all bits set, so neither this default nor the next one leaves out a
    // layer.
    int mask = -1;
    int layersToCheckContact = -1;
    bool snapYToSurface = false;
    float spawnTime = 0.1f;
    int maxSpawnAttempts = 10;
    bool allowOverlap = false;
    bool rotateAlignToSurface = false;
    bool noContact = false;
    engine::Vector3 spawnOffset;
    engine::Color handleColour{1, 0, 0, 1};
    HandleType handleType = HandleType::CIRCLE;
    SpawnOrigin spawnOrigin = SpawnOrigin::CENTRE;
    RotationDirection rotationDirection = RotationDirection::UP;
    bool spawnOnEdge = false;
    bool physicsOptions = false;
    bool contactOptions = false;
    bool editorOptions = true;
    bool spawnOptions = true;
    bool rotationOptions = false;
    bool info = false;
    int maxIterations = 50;
    float size = 1;
    float sizeIncrease = 0.1f;
    int density = 1;
    bool randomRotEnabled = false;
    bool randomRotEnabledX = false;
    bool randomRotEnabledY = false;
    bool randomRotEnabledZ = false;
    engine::Vector2 randomRotationX;
    engine::Vector2 randomRotationY;
    engine::Vector2 randomRotationZ;
    // Not bound in Describe, unlike the settings above, so it starts empty on a new component and
    // is not filled through the described fields.
    std::vector<engine::Ref<engine::SceneObject>> spawnedChildren;

    static void RegisterEnums(engine::TypeRegistry& registry);
    static void Describe(engine::ComponentType<PrefabPainter>& t);
};
