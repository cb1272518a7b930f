#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace ZDGameplay {

// A static ranking board: on its first frame it makes one row per participant, in the ranking's
// order at that moment, and never follows later changes.
// Configured fields: m_cellModel (a template whose root carries a RankingCell) and m_layout (the
// VerticalLayoutGroup the rows are stacked in).
class RankingWidget : public engine::Component {
public:
    static void Describe(engine::ComponentType<RankingWidget>& type);

    void OnFirstFrame() override;

private:
    engine::TemplateRef m_cellModel;
    engine::Ref<engine::VerticalLayoutGroup> m_layout;
};

}  // namespace ZDGameplay
