/*
 * Each call looks up the audio service and its sound list afresh through Find, so nothing is
 * cached here.
 */
#include "ui/UiSound.h"

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "core/Umbrella.h"

namespace ZDUserInterface {

namespace {
// Sets `audio` as well as returning the reference; a non-null result means `audio` is non-null
// too.
const ZDAudio::AudioClipReference* Find(UiSound::Clip clip, ZDCore::Umbrella::AudioAccess*& audio) {
    audio = ZDCore::Umbrella::Instance().Audio();
    if (!audio) return nullptr;
    auto list = audio->GetAudioSoundList();
    // `clip` is a member pointer, so this is the address of that field in the list.
    return list ? &((*list).*clip) : nullptr;
}
}  // namespace

void UiSound::Play(Clip clip) {
    ZDCore::Umbrella::AudioAccess* audio = nullptr;
    if (const ZDAudio::AudioClipReference* ref = Find(clip, audio))
        audio->PlaySFX(*ref, 0, true, false, {}, ZDAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

void UiSound::PlayOneShot(Clip clip) {
    ZDCore::Umbrella::AudioAccess* audio = nullptr;
    if (const ZDAudio::AudioClipReference* ref = Find(clip, audio))
        audio->PlayOneShotSFX(*ref, 1.0f, ZDAudio::AudioManager::CHANNEL_SFX, 1.0f);
}

bool UiSound::HasClip(Clip clip) {
    ZDCore::Umbrella::AudioAccess* audio = nullptr;
    const ZDAudio::AudioClipReference* ref = Find(clip, audio);
    // Find succeeds even for a field with no audio behind it, hence the second test.
    return ref && ref->audioClip != nullptr;
}

}  // namespace ZDUserInterface
