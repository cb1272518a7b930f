/*
 * Makes the brush settings known to the type registry, so that they can be reached by name.
 * RegisterEnums supplies the names of the enum values, and Describe binds each setting's name to
 * its member. No painting logic is involved.
 */
#include "play/placement/PrefabPainter.h"

// Describe does not call this, so it has to be run separately for the three enums to be known by
// name.
void PrefabPainter::RegisterEnums(engine::TypeRegistry& registry) {
    // The enum is registered under its bare name, without the PrefabPainter prefix. An enumerator
    // added in the header needs its own pair here, or it has no registered name.
    registry.RegisterEnum<HandleType>("HandleType", {{"CIRCLE", HandleType::CIRCLE}, {"CUBE", HandleType::CUBE},
                                                     {"SPHERE", HandleType::SPHERE}});
    registry.RegisterEnum<SpawnOrigin>("SpawnOrigin", {{"CENTRE", SpawnOrigin::CENTRE}, {"BOTTOM", SpawnOrigin::BOTTOM}});
    // The strings repeat the enumerators' spelling; renaming one side alone leaves the registered
    // name out of step with the code.
    registry.RegisterEnum<RotationDirection>(
        "RotationDirection",
        {{"UP", RotationDirection::UP}, {"DOWN", RotationDirection::DOWN}, {"FORWARD", RotationDirection::FORWARD},
         {"BACKWARD", RotationDirection::BACKWARD}, {"RIGHT", RotationDirection::RIGHT}, {"LEFT", RotationDirection::LEFT}});
}

void PrefabPainter::Describe(engine::ComponentType<PrefabPainter>& t) {
    // Each string equals its member's name, and a new setting must be added here to be reachable
    // by name. The list covers every public data member except spawnedChildren, which therefore
    // stays outside the described data.
    t.Field("prefabToSpawn", &PrefabPainter::prefabToSpawn)
        .Field("randomWeights", &PrefabPainter::randomWeights)
        .Field("spawnParent", &PrefabPainter::spawnParent)
        .Field("mask", &PrefabPainter::mask)
        .Field("layersToCheckContact", &PrefabPainter::layersToCheckContact)
        .Field("snapYToSurface", &PrefabPainter::snapYToSurface)
        .Field("spawnTime", &PrefabPainter::spawnTime)
        .Field("maxSpawnAttempts", &PrefabPainter::maxSpawnAttempts)
        .Field("allowOverlap", &PrefabPainter::allowOverlap)
        .Field("rotateAlignToSurface", &PrefabPainter::rotateAlignToSurface)
        .Field("noContact", &PrefabPainter::noContact)
        .Field("spawnOffset", &PrefabPainter::spawnOffset)
        .Field("handleColour", &PrefabPainter::handleColour)
        .Field("handleType", &PrefabPainter::handleType)
        .Field("spawnOrigin", &PrefabPainter::spawnOrigin)
        .Field("rotationDirection", &PrefabPainter::rotationDirection)
        .Field("spawnOnEdge", &PrefabPainter::spawnOnEdge)
        .Field("physicsOptions", &PrefabPainter::physicsOptions)
        .Field("contactOptions", &PrefabPainter::contactOptions)
        .Field("editorOptions", &PrefabPainter::editorOptions)
        .Field("spawnOptions", &PrefabPainter::spawnOptions)
        .Field("rotationOptions", &PrefabPainter::rotationOptions)
        .Field("info", &PrefabPainter::info)
        .Field("maxIterations", &PrefabPainter::maxIterations)
        .Field("size", &PrefabPainter::size)
        .Field("sizeIncrease", &PrefabPainter::sizeIncrease)
        .Field("density", &PrefabPainter::density)
        .Field("randomRotEnabled", &PrefabPainter::randomRotEnabled)
        .Field("randomRotEnabledX", &PrefabPainter::randomRotEnabledX)
        .Field("randomRotEnabledY", &PrefabPainter::randomRotEnabledY)
        .Field("randomRotEnabledZ", &PrefabPainter::randomRotEnabledZ)
        .Field("randomRotationX", &PrefabPainter::randomRotationX)
        .Field("randomRotationY", &PrefabPainter::randomRotationY)
        .Field("randomRotationZ", &PrefabPainter::randomRotationZ);
}
