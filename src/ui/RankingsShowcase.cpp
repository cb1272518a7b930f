/*
 * Drives the rankings with simulated play. OnCreate makes the bots and the local player, OnUpdate
 * hands random bots points, and the Ranking's re-sort then comes back as RankingChanged. That
 * event is also what makes the static board: a press merely sets m_snapshotDue, and the next event
 * acts on it. Names, points and bot choices draw on shared random sources, so the order of the
 * draws affects a repeated run.
 */
#include "ui/RankingsShowcase.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "ui/RandomAINameManager.h"
#include "ui/RankedPlayer.h"
#include "ui/Ranking.h"

namespace ZDGameplay {

void RankingsShowcase::Describe(engine::ComponentType<RankingsShowcase>& type) {
    type.Field("m_botCount", &RankingsShowcase::m_botCount)
        .Field("m_changesPerFrame", &RankingsShowcase::m_changesPerFrame)
        .Field("m_maxGain", &RankingsShowcase::m_maxGain)
        .Field("m_startPoints", &RankingsShowcase::m_startPoints)
        .Field("m_localName", &RankingsShowcase::m_localName)
        .Field("m_participants", &RankingsShowcase::m_participants)
        .Field("m_staticBoard", &RankingsShowcase::m_staticBoard)
        .Field("m_staticBoardParent", &RankingsShowcase::m_staticBoardParent)
        .Operation("OnAddPointsPressed", &RankingsShowcase::OnAddPointsPressed)
        .Operation("OnSnapshotPressed", &RankingsShowcase::OnSnapshotPressed);
}

void RankingsShowcase::OnCreate() {
    engine::Random& random = GetWorld().GetRandom();
    // Without a seed of its own the shuffle follows the run's random source, so a run repeats.
    RandomAINameManager::ShuffleList(0);
    // The upper bound of Range is exclusive, hence the + 1: with m_startPoints 600 a bot starts
    // anywhere from 0 to 600, and the local player below at 300.
    for (int i = 0; i < m_botCount; ++i)
        m_bots.emplace_back(&AddParticipant(RandomAINameManager::GetRandomNameRestricted(), false,
                                            random.Range(0, m_startPoints + 1)));
    m_localPlayer = &AddParticipant(m_localName, true, m_startPoints / 2);
    Ranking::RankingChanged.Subscribe(this, &RankingsShowcase::Ranking_RankingChanged);
}

// The event is static and outlives this component, so the handler must be removed here.
void RankingsShowcase::OnDestroyed() {
    Ranking::RankingChanged.Unsubscribe(this, &RankingsShowcase::Ranking_RankingChanged);
}

RankedPlayer& RankingsShowcase::AddParticipant(const std::string& name, bool local, int points) {
    engine::SceneObject* parent = m_participants.Get();
    // Without a configured parent the participants go under this component's own object.
    engine::SceneObject& object =
        GetWorld().CreateObject(local ? "LocalPlayer" : "Bot", parent ? &parent->GetTransform() : &GetTransform());
    RankedPlayer* player = object.AddComponent<RankedPlayer>();
    player->Init(name, local);
    player->SetPoints(points);
    return *player;
}

void RankingsShowcase::OnUpdate() {
    // With no bots there is no valid index to draw from.
    if (m_bots.empty()) return;
    engine::Random& random = GetWorld().GetRandom();
    // Each pass draws afresh, so one bot can gain twice in a frame. The gain runs from 1 to
    // m_maxGain: Range(1, 10) for 9. A bot whose reference gives nothing is skipped.
    for (int i = 0; i < m_changesPerFrame; ++i)
        if (RankedPlayer* bot = m_bots[static_cast<size_t>(random.Range(0, static_cast<int>(m_bots.size())))].Get())
            bot->AddPoints(random.Range(1, m_maxGain + 1));
}

void RankingsShowcase::OnAddPointsPressed() {
    if (RankedPlayer* local = m_localPlayer.Get()) local->AddPoints(LOCAL_PLAYER_GAIN);
}

// The board is not made here, but at the next RankingChanged. m_snapshotDue starts out true, so
// the first event makes a board without a press.
void RankingsShowcase::OnSnapshotPressed() { m_snapshotDue = true; }

// The static board reads the order once, on its first frame: it is made after a sort, so that it
// shows a sorted list.
void RankingsShowcase::Ranking_RankingChanged() {
    if (!m_snapshotDue) return;
    // Cleared before the settings are checked, so a missing setting is logged once per request and
    // not after every sort.
    m_snapshotDue = false;
    engine::SceneObject* parent = m_staticBoardParent.Get();
    if (!parent || !m_staticBoard) {
        engine::Log::Error("rankings showcase: m_staticBoard and m_staticBoardParent must be set", &GetSceneObject());
        return;
    }
    // The previous snapshot is destroyed first, so that boards do not pile up under the parent.
    if (engine::SceneObject* old = m_staticBoardObject.Get()) GetWorld().Destroy(*old);
    m_staticBoardObject = &GetWorld().Instantiate(m_staticBoard, &parent->GetTransform());
}

}  // namespace ZDGameplay
