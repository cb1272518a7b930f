/*
 * Keeps the World's Waiting list matched to the living marked objects, so BurnMarks finds no
 * destroyed one there.
 */
#include "play/effects/HideWhenLit.h"

#include <algorithm>

#include "platform/scene/World.h"

void HideWhenLit::OnCreate() { GetWorld().Services().Get<Waiting>().live.push_back(this); }

void HideWhenLit::OnDestroyed() {
    std::vector<HideWhenLit*>& live = GetWorld().Services().Get<Waiting>().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}
