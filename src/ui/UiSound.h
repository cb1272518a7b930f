#pragma once

#include "core/Audio/AudioSoundList.h"

namespace ZDUserInterface {

// The way the interface's components sound a clip of the audio sound list: through the audio
// service, on the sound-effect channel (2), forced, not looping, no delay, no callback, pitch 1.
// Nothing happens before the audio service is up or when the list has no such clip.
class UiSound {
public:
    using Clip = ZDAudio::AudioClipReference ZDAudio::AudioSoundList::*;

    static void Play(Clip clip);
    // A one-shot at volume 1 on the same channel (the click of AudioAutoButton).
    static void PlayOneShot(Clip clip);
    // Whether the sound list has a clip behind `clip` (false before the audio service is up).
    static bool HasClip(Clip clip);
};

}  // namespace ZDUserInterface
