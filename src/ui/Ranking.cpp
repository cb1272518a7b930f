/*
 * Keeps the participants of each World in a list and sorts it at most once per late update.
 * Registering and point changes only set a flag; OnLateUpdate sorts when it finds the flag set and
 * then announces the new order. The list lives in the World's services, apart from the Ranking
 * component, so participants can register before that component exists.
 */
#include "ui/Ranking.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "ui/NameCollator.h"
#include "ui/RankedPlayer.h"

namespace ZDGameplay {

namespace {
constexpr const char* REPORT_SECTION = "rankings";

struct RankingList {
    std::vector<RankedPlayer*> s_ranking;
};
}  // namespace

std::vector<RankedPlayer*>& Ranking::Participants() { return Participants(engine::World::Current()); }

std::vector<RankedPlayer*>& Ranking::Participants(engine::World& world) {
    return world.Services().Get<RankingList>().s_ranking;
}

void Ranking::RegisterElement(RankedPlayer* rankedElement) {
    if (!rankedElement) return;
    std::vector<RankedPlayer*>& ranking = Participants(rankedElement->GetWorld());
    // A second registration is ignored; a duplicate would outlive the single erase in
    // DeregisterElement.
    if (std::find(ranking.begin(), ranking.end(), rankedElement) != ranking.end()) return;
    ranking.push_back(rankedElement);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* rankedElement) {
    if (!rankedElement) return;
    std::vector<RankedPlayer*>& ranking = Participants(rankedElement->GetWorld());
    auto it = std::find(ranking.begin(), ranking.end(), rankedElement);
    // Removing one entry leaves the others in order, so no sort is requested.
    if (it != ranking.end()) ranking.erase(it);
}

void Ranking::ScoreChanged() {
    if (Ranking* ranking = Instance()) ranking->m_scoreChanged = true;
}

int Ranking::Compare(const RankedPlayer* x, const RankedPlayer* y) {
    // More points come first: 50 against 30 gives -1.
    if (x->Points() != y->Points()) return y->Points() > x->Points() ? 1 : -1;
    if (x == y) return 0;
    // Two local players fall through to their names, so that the order stays consistent (a sort
    // needs Compare(x, y) and Compare(y, x) to disagree).
    if (x->IsLocalPlayer() != y->IsLocalPlayer()) return x->IsLocalPlayer() ? -1 : 1;
    // The arguments are swapped, so equal points rank names in descending order, "Zoe" before
    // "Anna".
    return NameCollator::CurrentCulture().Compare(y->Name(), x->Name());
}

void Ranking::OnCreate() {
    MonoSingleton::OnCreate();
    // An instance already being removed adds no section, and m_reporting then keeps its
    // OnDestroyed from removing another's.
    if (IsDestroyRequested()) return;
    m_reporting = true;
    GetWorld().Report().Add(REPORT_SECTION, [] {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const RankedPlayer* p : Participants())
            rows.push_back({{"name", p->Name()}, {"points", p->Points()}, {"local", p->IsLocalPlayer()}});
        return rows;
    });
}

void Ranking::OnLateUpdate() {
    if (!m_scoreChanged) return;
    std::vector<RankedPlayer*>& ranking = Participants(GetWorld());
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const RankedPlayer* x, const RankedPlayer* y) { return Compare(x, y) < 0; });
    // Cleared before the event, so points changed by a listener set it again and are sorted in the
    // next late update.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}

void Ranking::OnDestroyed() {
    if (m_reporting) GetWorld().Report().Remove(REPORT_SECTION);
    MonoSingleton::OnDestroyed();
}

}  // namespace ZDGameplay
