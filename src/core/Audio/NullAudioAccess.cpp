/*
 * Stands in for the audio access without any audio manager behind it. Each method reports its own
 * name to the shared m_notice and drops its arguments, so a callback handed in is destroyed
 * without having run. The getters then return fixed answers.
 */
#include "core/Audio/NullAudioAccess.h"

#include "core/Audio/AudioSoundList.h"

namespace ZDCore {

void NullAudioAccess::PlaySFX(const ZDAudio::AudioClipReference&, uint64_t, bool, bool, std::function<void()>, int,
                              float) {
    m_notice.Note("PlaySFX");
}

void NullAudioAccess::PlayMusic(const ZDAudio::AudioClipReference&, uint64_t, bool, bool, std::function<void()>, int,
                                float) {
    m_notice.Note("PlayMusic");
}

void NullAudioAccess::PlayOneShotSFX(const ZDAudio::AudioClipReference&, float, int, float) {
    m_notice.Note("PlayOneShotSFX");
}

void NullAudioAccess::SetChannelVolume(int, float) { m_notice.Note("SetChannelVolume"); }

void NullAudioAccess::SetChannelVolumeInTime(int, float, float) { m_notice.Note("SetChannelVolumeInTime"); }

void NullAudioAccess::Stop(int) { m_notice.Note("Stop"); }

std::shared_ptr<ZDAudio::AudioSoundList> NullAudioAccess::GetAudioSoundList() const {
    m_notice.Note("GetAudioSoundList");
    // Callers have to test for this null before they take a clip from the list.
    return nullptr;
}

bool NullAudioAccess::SFXEnabled() const {
    m_notice.Note("SFXEnabled");
    // The setter stores nothing, so this stays true even after SetSFXEnabled(false).
    return true;
}

void NullAudioAccess::SetSFXEnabled(bool) { m_notice.Note("SetSFXEnabled"); }

bool NullAudioAccess::MusicEnabled() const {
    m_notice.Note("MusicEnabled");
    return true;
}

void NullAudioAccess::SetMusicEnabled(bool) { m_notice.Note("SetMusicEnabled"); }

}  // namespace ZDCore
