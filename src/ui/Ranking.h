#pragma once

#include <vector>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class RankedPlayer;

// The one ranking of every live participant. A point change asks for a re-sort; the ranking sorts
// once per frame, after all other per-frame work, when one was asked for, and then raises
// RankingChanged (several changes in a frame: one sort, one event).
//
// Order (Compare): more points first; on equal points the local player first, then bots by name
// in reverse, compared by the culture's collation rules (so "Zoe" comes before "Abigail"). Ties
// that compare equal keep their previous order.
//
// The participant list is shared by the class (one per World, which keeps it across scene loads):
// it holds the participants that are alive and registered, whichever scene they belong to. While a Ranking exists it adds the report section
// "rankings": the rows in order (name, points, local). Main thread only.
class Ranking : public ZDCore::Utils::MonoSingleton<Ranking> {
public:
    using BasicDelegate = ZDCore::Events::Event<>;

    // Raised after each re-sort.
    static inline BasicDelegate RankingChanged;

    static void Describe(engine::ComponentType<Ranking>&) {}

    // The live list, in ranking order after the last re-sort.
    static const std::vector<RankedPlayer*>& RankedPlayers() { return Participants(); }
    // Appends a participant that is not listed yet and asks for a re-sort.
    static void RegisterElement(RankedPlayer* rankedElement);
    // Removes a listed participant; no re-sort.
    static void DeregisterElement(RankedPlayer* rankedElement);
    // Asks the ranking (created if needed) for a re-sort at the end of this frame.
    static void ScoreChanged();
    static void Clear() { Participants().clear(); }
    static void SendRankingChangedEvent() { RankingChanged.Invoke(); }
    // Negative when x ranks before y, positive after, 0 for the same participant or a full tie.
    static int Compare(const RankedPlayer* x, const RankedPlayer* y);

    void Init() override {}
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

    bool IsSortDue() const { return m_scoreChanged; }

private:
    // s_ranking: the World's list of participants.
    static std::vector<RankedPlayer*>& Participants();
    static std::vector<RankedPlayer*>& Participants(engine::World& world);

    bool m_scoreChanged = false;
    bool m_reporting = false;
};

}  // namespace ZDGameplay
