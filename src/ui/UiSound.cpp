/*
 * Plays a clip of the sound list, picked by pointer to member, on the effects channel. Each call
 * asks the audio service and its list afresh, so nothing is cached and a list that appears later
 * is picked up.
 */
#include "ui/UiSound.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"

namespace ZDUserInterface {

namespace {
using ZDCore::Umbrella;

// The clip in the sound list, or nullptr; the list stays alive with the audio service.
const ZDAudio::AudioClipReference* Find(UiSound::Clip clip, Umbrella::AudioAccess& audio) {
    auto list = audio.GetAudioSoundList();
    // The result points into the list, so it is non-null even for an entry without audio; HasClip
    // therefore tests audioClip too.
    return list ? &((*list).*clip) : nullptr;
}
}  // namespace

void UiSound::Play(Clip clip) {
    Umbrella::AudioAccess& audio = Umbrella::Instance().Audio();
    if (const ZDAudio::AudioClipReference* ref = Find(clip, audio))
        audio.PlaySFX(*ref, 0, true, false, {}, Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
}

void UiSound::PlayOneShot(Clip clip) {
    Umbrella::AudioAccess& audio = Umbrella::Instance().Audio();
    if (const ZDAudio::AudioClipReference* ref = Find(clip, audio))
        audio.PlayOneShotSFX(*ref, 1.0f, Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
}

bool UiSound::HasClip(Clip clip) {
    const ZDAudio::AudioClipReference* ref = Find(clip, Umbrella::Instance().Audio());
    return ref && ref->audioClip != nullptr;
}

}  // namespace ZDUserInterface
