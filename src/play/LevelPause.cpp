/*
 * Turns the number of open pop-ups into the world clock's paused state.
 */
#include "play/LevelPause.h"

#include "core/Events/UIEvents.h"
#include "core/UI/PopUpBase.h"
#include "platform/scene/World.h"

void LevelPause::OnCreate() {
    ZDCore::Events::UIEvents::PopUpShown.Subscribe(this, &LevelPause::UIEvents_PopUpShown);
    // Applies the present count at once, so a pop-up opened before the subscription pauses too.
    UIEvents_PopUpShown(ZDCore::UI::PopUpBase::NumPopupsActive());
}

void LevelPause::OnDestroyed() {
    ZDCore::Events::UIEvents::PopUpShown.Unsubscribe(this, &LevelPause::UIEvents_PopUpShown);
    GetWorld().GetTime().SetPaused(false);
}

void LevelPause::UIEvents_PopUpShown(int totalActivePopUps) { GetWorld().GetTime().SetPaused(totalActivePopUps > 0); }
