/*
 * Plays one shared click by checking the pointer and the UI's selected object each frame, so
 * buttons need no sound code of their own.
 */
#include "ui/AudioAutoButton.h"

#include "core/Audio/AudioAccess.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiSound.h"

void AudioAutoButton::OnLateUpdate() {
    engine::World& world = GetWorld();
    if (!world.GetInput().PointerWentDown() || !ZDCore::Umbrella::Instance().Audio().SFXEnabled()) return;
    if (!ZDUserInterface::UiSound::HasClip(&ZDAudio::AudioSoundList::AutoButton)) return;
    engine::UiSystem* ui = engine::UiSystem::Find(world);
    // Without a UI system there is no selection, and the check below ends the frame silently.
    engine::SceneObject* selected = ui ? ui->Events().SelectedObject() : nullptr;
    if (!selected || selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    const engine::Button* control = selected->GetComponent<engine::Button>();
    if (!control || !control->Interactable() || !control->IsActiveAndEnabled()) return;
    ZDUserInterface::UiSound::PlayOneShot(&ZDAudio::AudioSoundList::AutoButton);
}
