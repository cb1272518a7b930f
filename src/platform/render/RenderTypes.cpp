/*
 * Binds the rendering types to the strings that name them in a TypeRegistry: two enumerations, one
 * asset type and eight components. The strings are literals, separate from the C++ names, so
 * renaming a class or an enumerator leaves its registered name as it was.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Decal.h"
#include "platform/render/DecalField.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.RegisterEnum<FogMode>("FogMode", {{"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential}});
    // Each string is paired with its enumerator outright, so the order of the pairs carries no
    // meaning. A preset added to the enumeration still compiles when it is left out here, but then
    // this call gives it no name.
    registry.RegisterEnum<ParticlePreset>("ParticlePreset", {{"Explosion", ParticlePreset::Explosion},
                                                             {"FuseSparks", ParticlePreset::FuseSparks},
                                                             {"SmokePuff", ParticlePreset::SmokePuff},
                                                             {"FanStream", ParticlePreset::FanStream},
                                                             {"Flash", ParticlePreset::Flash},
                                                             {"ShockRing", ParticlePreset::ShockRing},
                                                             {"Debris", ParticlePreset::Debris},
                                                             {"Embers", ParticlePreset::Embers},
                                                             {"GroundGlow", ParticlePreset::GroundGlow}});
    registry.RegisterAsset<Material>("Material");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<Decal>("Decal");
    registry.Register<DecalField>("DecalField");
    registry.Register<RenderEnvironment>("RenderEnvironment");
}

}  // namespace engine
