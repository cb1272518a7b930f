/*
 * Keeps a single table of names and member pointers, from which both the lookup by name and the
 * field description are made. A sound added to the struct therefore needs a row here before it can
 * be found or configured.
 */
#include "core/Audio/AudioSoundList.h"

namespace ZDAudio {

const std::vector<AudioSoundList::Entry>& AudioSoundList::Entries() {
    // Built on the first call and shared by all lists, since a member pointer belongs to the type
    // and not to an object.
    static const std::vector<Entry> entries = {
        {"Example", &AudioSoundList::Example},
        {"ButtonPositive", &AudioSoundList::ButtonPositive},
        {"ButtonNegative", &AudioSoundList::ButtonNegative},
        {"AutoButton", &AudioSoundList::AutoButton},
        {"UpgradeButton", &AudioSoundList::UpgradeButton},
        {"Talk", &AudioSoundList::Talk},
        {"NewRecord", &AudioSoundList::NewRecord},
        {"PrizeBoxCoins", &AudioSoundList::PrizeBoxCoins},
        {"PrizeBoxTopReward", &AudioSoundList::PrizeBoxTopReward},
        {"PrizeBoxKeyUnlocked", &AudioSoundList::PrizeBoxKeyUnlocked},
        {"MusicMain", &AudioSoundList::MusicMain},
        {"MusicMenu", &AudioSoundList::MusicMenu},
    };
    return entries;
}

// Compares case-sensitively, row by row: "Talk" gives the address of this list's Talk, "talk"
// gives nullptr. The result points into this object and must not outlive it.
const AudioClipReference* AudioSoundList::Find(const std::string& name) const {
    for (const auto& [entryName, member] : Entries())
        if (name == entryName) return &(this->*member);
    return nullptr;
}

void AudioSoundList::Describe(engine::FieldSet<AudioSoundList>& f) {
    for (const auto& [name, member] : Entries()) f.Field(name, member);
}

}  // namespace ZDAudio
