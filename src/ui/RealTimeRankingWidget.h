#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class RankingCell;

// A live ranking board: fixed rows for the top positions, and an optional extra row for the local
// player when they rank below them. Filled when created and after every RankingChanged.
//   - fixed row i is active exactly when a participant holds position i, and shows them;
//   - the extra row is hidden when the local player is among the fixed rows; otherwise it is
//     shown, with the last local player found below the fixed rows at their real position (or
//     with what it showed before when there is none).
// Configured fields: m_elements (the fixed rows, RankingCells, top first) and m_extraElement.
class RealTimeRankingWidget : public engine::Component {
public:
    static void Describe(engine::ComponentType<RealTimeRankingWidget>& type);

    void Refresh();

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Ranking_RankingChanged() { Refresh(); }

    std::vector<engine::Ref<RankingCell>> m_elements;
    engine::Ref<RankingCell> m_extraElement;
};

}  // namespace ZDGameplay
