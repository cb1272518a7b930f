/*
 * Turns the latest voice list into output samples. Update matches voices by id and sets parameters
 * and flags; Mix then moves gains and read positions, adds the voices into the buffer and limits
 * the sum. Both work on m_voices, where a voice missing from the list stays until its fade has
 * ended.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
constexpr float RAMP_SECONDS = 0.005f;
constexpr float LIMIT_KNEE = 0.8f;

// Leaves the signal alone up to the knee and bends anything louder smoothly toward full scale,
// so that a pile of overlapping blasts saturates softly instead of clipping flat.
float Limit(float x) {
    float magnitude = std::fabs(x);
    if (magnitude <= LIMIT_KNEE) return x;
    // The bend leaves the knee with slope 1, so there is no corner. An input of 1.0 gives 0.8 +
    // 0.2 * tanh(1), about 0.95.
    float bent = LIMIT_KNEE + (1.0f - LIMIT_KNEE) * std::tanh((magnitude - LIMIT_KNEE) / (1.0f - LIMIT_KNEE));
    return std::copysign(std::min(bent, 1.0f), x);
}
}  // namespace

VoiceMixer::VoiceMixer(int outputRate, int outputChannels)
    : m_rate(outputRate), m_channels(outputChannels), m_rampPerFrame(1.0f / (RAMP_SECONDS * static_cast<float>(outputRate))) {
    if (outputRate < 1) throw std::invalid_argument("VoiceMixer: output rate must be at least 1");
    if (outputChannels != 1 && outputChannels != 2) throw std::invalid_argument("VoiceMixer: 1 or 2 output channels");
}

void VoiceMixer::Update(const std::vector<DeviceVoice>& voices) {
    // Each voice counts as leaving until the list names it again. One that returns during its fade
    // keeps its position and ramps up from its current gain.
    for (auto& [id, voice] : m_voices) voice.leaving = true;
    for (const DeviceVoice& params : voices) {
        // Read needs at least one frame, so empty clips never enter the map.
        if (!params.clip || params.clip->Frames() == 0) continue;
        auto it = m_voices.find(params.id);
        if (it != m_voices.end()) {
            it->second.params = params;
            it->second.leaving = false;
            continue;
        }
        Voice voice;
        voice.params = params;
        // The start position is used only for a new id; later submissions keep the running
        // position.
        voice.frame = std::max(0.0, params.startPosition) * params.clip->Frequency();
        // A voice that starts part-way through its clip fades in; one from the start begins at once.
        voice.gain = voice.frame > 0 ? 0.0f : TargetGain(voice);
        m_voices.emplace(params.id, std::move(voice));
    }
}

float VoiceMixer::TargetGain(const Voice& voice) const {
    if (voice.leaving || voice.finished || voice.params.paused) return 0.0f;
    return std::max(0.0f, voice.params.gain);
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(m_channels), 0.0f);
    for (auto it = m_voices.begin(); it != m_voices.end();)
        it = MixVoice(it->second, out, frames) ? std::next(it) : m_voices.erase(it);
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(m_channels); ++i)
        out[i] = Limit(out[i]);
}

float VoiceMixer::Read(const Voice& voice, double frame, int channel) const {
    const AudioClip& clip = *voice.params.clip;
    size_t length = clip.Frames();
    // The clamp covers positions past the end, such as a start position beyond the clip.
    size_t i0 = std::min(static_cast<size_t>(frame), length - 1);
    // The last frame of a loop blends toward frame 0, so the seam is interpolated too; otherwise
    // it blends with itself.
    size_t i1 = i0 + 1 < length ? i0 + 1 : (voice.params.loop ? 0 : i0);
    float t = static_cast<float>(frame - std::floor(frame));
    float s0 = clip.Sample(i0, channel);
    return s0 + (clip.Sample(i1, channel) - s0) * t;
}

bool VoiceMixer::MixVoice(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.params.clip;
    const double length = static_cast<double>(clip.Frames());
    // A 22050 Hz clip at rate 1 on a 44100 Hz output advances 0.5 clip frames per output frame.
    // Negative rates count as 0.
    const double step = std::max(0.0f, voice.params.rate) * static_cast<float>(clip.Frequency()) / static_cast<float>(m_rate);
    const float target = TargetGain(voice);
    for (int i = 0; i < frames; ++i) {
        if (voice.gain < target) voice.gain = std::min(target, voice.gain + m_rampPerFrame);
        if (voice.gain > target) voice.gain = std::max(target, voice.gain - m_rampPerFrame);
        if (voice.gain <= 0 && target <= 0) break;  // silent: gone, finished, or paused and held
        float* frameOut = out + static_cast<size_t>(i) * static_cast<size_t>(m_channels);
        if (clip.Channels() == 1 || m_channels == 1) {
            float s = clip.Channels() == 1 ? Read(voice, voice.frame, 0)
                                           : 0.5f * (Read(voice, voice.frame, 0) + Read(voice, voice.frame, 1));
            for (int c = 0; c < m_channels; ++c) frameOut[c] += s * voice.gain;
        } else {
            for (int c = 0; c < m_channels; ++c) frameOut[c] += Read(voice, voice.frame, c) * voice.gain;
        }
        voice.frame += step;
        if (voice.frame < length) continue;
        if (voice.params.loop) {
            // The overshoot is carried into the next pass: with 100 frames, position 100.5 becomes
            // 0.5.
            voice.frame = std::fmod(voice.frame, length);
        } else {
            // The voice stays in the map, because dropping it would let the next Update with the
            // same id start the clip again.
            voice.finished = true;
            voice.gain = 0;
            break;
        }
    }
    return !(voice.leaving && voice.gain <= 0);
}

}  // namespace engine
