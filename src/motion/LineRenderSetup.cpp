/*
 * Supplies a line renderer under a parent object, either by copying a template or by building a
 * child object from scratch; only the second path uses the material and width curve.
 */
#include "motion/LineRenderSetup.h"

#include "platform/scene/World.h"

namespace ZDGameplay {

engine::LineRenderer* LineRenderSetup::Create(engine::SceneObject& parent, const engine::TemplateRef& prefab,
                                              const std::shared_ptr<engine::Material>& material,
                                              const std::vector<engine::Vector2>& widthCurve) {
    engine::World& world = parent.GetWorld();
    // Null when the copy holds no LineRenderer, so callers must check the result.
    if (prefab) return world.Instantiate(prefab, &parent.GetTransform()).GetComponentInChildren<engine::LineRenderer>();
    engine::SceneObject& object = world.CreateObject("LineRender", &parent.GetTransform());
    engine::LineRenderer* line = object.AddComponent<engine::LineRenderer>();
    if (material) line->SetSharedMaterial(material);
    line->SetWidthCurve(widthCurve);
    return line;
}

}  // namespace ZDGameplay
