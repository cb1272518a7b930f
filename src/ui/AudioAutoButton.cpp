/*
 * Turns a pointer press on the selected button into a click sound through a chain of early exits,
 * keeping no state between frames.
 */
#include "ui/AudioAutoButton.h"

#include "audio/AudioAccess.h"
#include "core/Umbrella.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiSound.h"

void AudioAutoButton::OnLateUpdate() {
    engine::World& world = GetWorld();
    ZDCore::Umbrella::AudioAccess* audio = ZDCore::Umbrella::Instance().Audio();
    if (!audio || !audio->SFXEnabled() || !world.GetInput().PointerWentDown()) return;
    if (!ZDUserInterface::UiSound::HasClip(&ZDAudio::AudioSoundList::AutoButton)) return;
    engine::UiSystem* ui = engine::UiSystem::Find(world);
    // The test goes by the UI's selection, not by the pointer's position.
    engine::SceneObject* selected = ui ? ui->Events().SelectedObject() : nullptr;
    if (!selected || selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    // A selected object without a Button component stays silent, as does a disabled button.
    const engine::Button* control = selected->GetComponent<engine::Button>();
    if (!control || !control->Interactable() || !control->IsActiveAndEnabled()) return;
    ZDUserInterface::UiSound::PlayOneShot(&ZDAudio::AudioSoundList::AutoButton);
}
