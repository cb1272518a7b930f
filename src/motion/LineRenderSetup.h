#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/TemplateRef.h"

namespace engine {
class SceneObject;
}

namespace ZDGameplay {

// How the spline drawer and the pattern drawer get a line to draw on, configured alike on both:
// a copy of `prefab` under `parent` when a template is given (its own material and width apply;
// a template without a LineRenderer draws nothing and no line is made in its place), otherwise a
// new child "LineRender" with a new LineRenderer that takes `material` when one is given and
// `widthCurve` always (an empty curve: the line's start and end widths).
class LineRenderSetup {
public:
    static engine::LineRenderer* Create(engine::SceneObject& parent, const engine::TemplateRef& prefab,
                                        const std::shared_ptr<engine::Material>& material,
                                        const std::vector<engine::Vector2>& widthCurve);
};

}  // namespace ZDGameplay
