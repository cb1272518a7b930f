/*
 * Builds a board once, on the first frame, by copying the ranking's list and instantiating one row
 * template per participant under the layout. Each row's RankingCell is filled from the participant
 * and its index. Nothing subscribes to RankingChanged, so the rows keep that order.
 */
#include "ui/RankingWidget.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/Ranking.h"
#include "ui/RankedPlayer.h"
#include "ui/RankingCell.h"

namespace ZDGameplay {

void RankingWidget::Describe(engine::ComponentType<RankingWidget>& type) {
    type.Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout);
}

void RankingWidget::OnFirstFrame() {
    engine::VerticalLayoutGroup* layout = m_layout.Get();
    if (!layout || !m_cellModel) {
        engine::Log::Error("ranking board: m_cellModel and m_layout must both be set", &GetSceneObject());
        return;
    }
    // A copy of the list: making a row may register more participants.
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers();
    for (size_t i = 0; i < players.size(); ++i) {
        // Parenting the row to the layout's transform lets the group stack it; rows are made in
        // ranking order, top first.
        engine::SceneObject& row = GetWorld().Instantiate(m_cellModel, &layout->GetTransform());
        RankingCell* cell = row.GetComponent<RankingCell>();
        if (!cell) {
            engine::Log::Error("ranking board: " + m_cellModel.Path() + " has no RankingCell at its root", &GetSceneObject());
            // The row just made is removed, and the loop ends because the remaining rows would
            // come from the same template.
            GetWorld().Destroy(row);
            return;
        }
        // The list index is the position: index 0 shows as 1.
        cell->Init(*players[i], static_cast<int>(i));
    }
}

}  // namespace ZDGameplay
