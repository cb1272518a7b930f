/*
 * Holds one participant's name and points and reports its arrival, departure and scoring to
 * Ranking. Ranking stores plain pointers, so deregistering on destruction is what keeps it from
 * reading a dead participant.
 */
#include "ui/RankedPlayer.h"

#include "ui/Ranking.h"

namespace ZDGameplay {

void RankedPlayer::Describe(engine::ComponentType<RankedPlayer>& type) {
    type.Field("m_points", &RankedPlayer::m_points)
        .Field("m_name", &RankedPlayer::m_name)
        .Field("m_isLocalPlayer", &RankedPlayer::m_isLocalPlayer);
}

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer) {
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
    m_name = name;
}

void RankedPlayer::AddPoints(int points) {
    m_points += points;
    // Only marks the order as stale; it changes in Ranking's late update.
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int points) {
    m_points = points;
    Ranking::ScoreChanged();
}

void RankedPlayer::OnCreate() { Ranking::RegisterElement(this); }

void RankedPlayer::OnDestroyed() { Ranking::DeregisterElement(this); }

}  // namespace ZDGameplay
