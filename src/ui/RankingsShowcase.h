#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class RankedPlayer;

// The showcase's rankings page: the local player and m_botCount bots named from the shuffled
// Latin-only name list (the page's font has no Chinese, Japanese or Korean glyphs) compete; every
// frame m_changesPerFrame random bots gain up to m_maxGain points, so the ranking re-sorts once a
// frame and the live board follows. A static board (m_staticBoard, a RankingWidget template) is
// made once the first order is known, and again from OnSnapshotPressed.
//
// Configured fields: m_botCount, m_changesPerFrame, m_maxGain, m_startPoints (bots start between
// 0 and it; the local player in the middle), m_localName, m_participants (where the participant
// objects go), m_staticBoard, m_staticBoardParent. Press handlers: OnAddPointsPressed (the local
// player gains 100), OnSnapshotPressed. Main thread only.
class RankingsShowcase : public engine::Component {
public:
    static constexpr int LOCAL_PLAYER_GAIN = 100;

    static void Describe(engine::ComponentType<RankingsShowcase>& type);

    void OnAddPointsPressed();
    void OnSnapshotPressed();

    RankedPlayer* LocalPlayer() const { return m_localPlayer.Get(); }

    void OnCreate() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    RankedPlayer& AddParticipant(const std::string& name, bool local, int points);
    void Ranking_RankingChanged();

    int m_botCount = 12;
    int m_changesPerFrame = 2;
    int m_maxGain = 9;
    int m_startPoints = 600;
    std::string m_localName = "You";
    engine::Ref<engine::SceneObject> m_participants;
    engine::TemplateRef m_staticBoard;
    engine::Ref<engine::SceneObject> m_staticBoardParent;

    std::vector<engine::Ref<RankedPlayer>> m_bots;
    engine::Ref<RankedPlayer> m_localPlayer;
    engine::Ref<engine::SceneObject> m_staticBoardObject;
    bool m_snapshotDue = true;
};

}  // namespace ZDGameplay
