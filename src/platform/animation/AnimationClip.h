#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationTrack.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// A keyframed animation: tracks of properties of the animated object and its children, and
// events at times. Made in code (tests, tools) or written in a template or a data asset
// (type "AnimationClip", for example assets/Animations/Clips/Wipe.json):
//   {"length": 1.0, "loop": false,
//    "tracks": [ <see AnimationTrack.h> ],
//    "events": [{"time": 0.5, "operation": "ResetScene"}, {"time": 1.0, "operation": "ReplaceScreen"}]}
// Without "length" the clip lasts until its last key or event. Shared read-only by animators.
class AnimationClip {
public:
    // Seconds; 0 for a clip that finishes at once.
    float Length() const;
    bool Loop() const { return m_loop; }
    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }  // in time order

    // A negative length means "until the last key or event".
    void SetLength(float seconds) { m_length = seconds < 0 ? -1.0f : seconds; }
    void SetLoop(bool loop) { m_loop = loop; }
    void AddTrack(AnimationTrack track) { m_tracks.push_back(std::move(track)); }
    // Kept in time order, after the events already at the same time.
    void AddEvent(AnimationEvent event);

    // Seconds into the clip at `playbackTime` seconds of playback: wrapped for a looping clip,
    // held at the end otherwise.
    float ClipTime(double playbackTime) const;
    // Playback time over the length; keeps growing past 1 (a finished or repeating clip); 1 for
    // a zero-length clip.
    float NormalizedTime(double playbackTime) const;
    // Appends, in time order, the events that playback crosses when it moves from `from` to `to`
    // seconds: event times in (from, to], or [from, to] with includeFrom (the first advance of a
    // state that has just started). A looping clip repeats its events every Length() seconds; a
    // zero-length clip never loops.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;

    // Puts events read from a file in time order. Idempotent.
    void Prepare();
    // The first thing wrong with the clip as written, or an empty string.
    std::string Problem() const;

    static void Describe(FieldSet<AnimationClip>& f);

private:
    float m_length = -1;  // -1: until the last key or event
    bool m_loop = false;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

// A clip field: an inline clip object, or the resource path of an "AnimationClip" data asset
// ("Animations/Clips/Wipe"), or null. Checked when the template is compiled; the compiled clip is
// shared by every copy.
template <>
struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static FieldAssign<std::shared_ptr<const AnimationClip>> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
