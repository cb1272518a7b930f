/*
 * Keeps a fixed set of rows in step with the ranking by reusing them: nothing is instantiated,
 * rows are switched on or off and filled again. Refresh does all the work, both at creation and
 * after each RankingChanged. It fills the top rows first, noting whether the local player was
 * among them, and that decides what the extra row does.
 */
#include "ui/RealTimeRankingWidget.h"

#include "platform/scene/SceneObject.h"
#include "ui/Ranking.h"
#include "ui/RankedPlayer.h"
#include "ui/RankingCell.h"

namespace ZDGameplay {

void RealTimeRankingWidget::Describe(engine::ComponentType<RealTimeRankingWidget>& type) {
    type.Field("m_elements", &RealTimeRankingWidget::m_elements)
        .Field("m_extraElement", &RealTimeRankingWidget::m_extraElement)
        .Operation("Refresh", &RealTimeRankingWidget::Refresh);
}

void RealTimeRankingWidget::OnCreate() {
    Ranking::RankingChanged.Subscribe(this, &RealTimeRankingWidget::Ranking_RankingChanged);
    // Fills the board at once, since the next event comes only with the next re-sort.
    Refresh();
}

void RealTimeRankingWidget::OnDestroyed() {
    Ranking::RankingChanged.Unsubscribe(this, &RealTimeRankingWidget::Ranking_RankingChanged);
}

void RealTimeRankingWidget::Refresh() {
    const std::vector<RankedPlayer*>& players = Ranking::RankedPlayers();
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* cell = m_elements[i].Get();
        if (!cell) continue;
        const bool filled = i < players.size();
        // A row past the end of the list is hidden, and shows again once enough participants
        // exist.
        cell->GetSceneObject().SetActive(filled);
        if (!filled) continue;
        cell->Init(*players[i], static_cast<int>(i));
        localShown = localShown || players[i]->IsLocalPlayer();
    }
    RankingCell* extra = m_extraElement.Get();
    if (!extra) return;
    if (localShown) {
        extra->GetSceneObject().SetActive(false);
        return;
    }
    int found = -1;
    // The search starts below the fixed rows: with 5 rows and the local player at index 7, the
    // extra row gets position 7 and shows 8. There is no break, so the last match wins.
    for (size_t i = m_elements.size(); i < players.size(); ++i)
        if (players[i]->IsLocalPlayer()) found = static_cast<int>(i);
    extra->GetSceneObject().SetActive(true);
    if (found >= 0) extra->Init(*players[static_cast<size_t>(found)], found);
}

}  // namespace ZDGameplay
