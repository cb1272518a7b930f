#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayRecord.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace engine {

class AudioSource;

// Advances every playing AudioSource and feeds the sound device. Added to the World once at start
// (World::AddSystem<AudioSystem>()); without a device argument it uses the null device, which is
// what tests and the headless runner want; the window build passes CreateAudioDevice(Sdl, ...).
//
// In the render stage of each frame (after all per-frame work, so that every play asked for
// during the frame is included) each source that plays advances by the frame's game time (real
// time for sources that ignore pause), sources placed by PlayClipAtPoint that have finished are
// destroyed, and the device gets the list of voices with their gains: source volume times the
// output group's gain through its mixer (Master included).
//
// Every play request is logged (clip, object, group, frame) for the headless report; the log keeps
// the most recent `PlayLogLimit` entries.
class AudioSystem final : public EngineSystem {
public:
    static constexpr size_t DEFAULT_PLAY_LOG_LIMIT = 10000;

    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;

    AudioDevice& Device() { return *m_device; }
    // Swaps the back-end (the window build, once its window is up); nullptr selects the null device.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    const std::deque<AudioPlayRecord>& PlayLog() const { return m_playLog; }
    void ClearPlayLog() { m_playLog.clear(); }
    size_t PlayLogLimit() const { return m_playLogLimit; }
    void SetPlayLogLimit(size_t limit);
    // Entries dropped from the front of the log since the start.
    size_t DroppedPlayRecords() const { return m_dropped; }

    // Sources advanced each frame (playing, waiting out a delay, or paused).
    size_t ActiveSourceCount() const { return m_sources.size(); }

    void OnRender(World& world) override;

private:
    friend class AudioSource;

    void Track(AudioSource& source);
    void Record(const AudioSource& source, const AudioClip& clip, AudioPlayKind kind, float delay);
    void CollectVoices(const AudioSource& source, float gameRate);

    std::unique_ptr<AudioDevice> m_device;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<DeviceVoice> m_voices;  // reused each frame
    std::deque<AudioPlayRecord> m_playLog;
    size_t m_playLogLimit = DEFAULT_PLAY_LOG_LIMIT;
    size_t m_dropped = 0;
};

}  // namespace engine
