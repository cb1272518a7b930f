#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Draws the straight path of each POSITION movement of its object (PatternMovement) as a line
// from m_initial to m_end, on its first frame: one line per movement, set up as LineRenderSetup
// says, the two points given to the line as they are.
// Configured fields: m_lineRenderPrefab (template with a LineRenderer, may be null), m_lineMat,
// m_lineCurve ([time, width] keys).
class PatternDrawer : public engine::Component {
public:
    static void Describe(engine::ComponentType<PatternDrawer>& type);

    void OnFirstFrame() override;

private:
    engine::TemplateRef m_lineRenderPrefab;
    std::shared_ptr<engine::Material> m_lineMat;
    std::vector<engine::Vector2> m_lineCurve;
};

}  // namespace ZDGameplay
