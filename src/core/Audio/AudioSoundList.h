#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Audio/AudioClipReference.h"

namespace ZDAudio {

// Data asset: the game's named sounds (assets/Data/AudioSoundList.json). Game code takes its clips
// from here through the audio access object's GetAudioSoundList().
struct AudioSoundList {
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;

    using Entry = std::pair<const char*, AudioClipReference AudioSoundList::*>;
    // Every entry with its field name, in declared order.
    static const std::vector<Entry>& Entries();
    // The entry named `name`, or nullptr.
    const AudioClipReference* Find(const std::string& name) const;

    static void Describe(engine::FieldSet<AudioSoundList>& f);
};

}  // namespace ZDAudio
