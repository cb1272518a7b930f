/*
 * Turns playback time, a count of seconds that may run past the clip's end, into a place within
 * the clip and into the events crossed on the way, and reads clips from JSON. Wrapping and
 * clamping happen on each query, so a caller needs to keep just one running time. A clip that is
 * read passes through Prepare and Problem before it is handed out as const.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/TemplateLibrary.h"

namespace engine {
namespace {
// A looping clip much shorter than a frame would repeat its events without bound in one advance.
constexpr double kMaxCyclesPerAdvance = 1000;
}

float AnimationClip::Length() const {
    // A set length wins even when it is 0. Otherwise the latest key or event counts, and a clip
    // with neither has length 0.
    if (m_length >= 0) return m_length;
    float end = 0;
    for (const auto& t : m_tracks) end = std::max(end, t.EndTime());
    for (const auto& e : m_events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
}

float AnimationClip::ClipTime(double playbackTime) const {
    double length = Length();
    // A zero length must leave here, because fmod by 0 gives NaN.
    if (length <= 0 || playbackTime <= 0) return 0;
    if (!m_loop) return static_cast<float>(std::min(playbackTime, length));
    // A looping clip of 1 s shows 0.5 at playback time 2.5, and 0 at exactly 2.0: the end of a
    // cycle already counts as the start of the next.
    return static_cast<float>(std::fmod(playbackTime, length));
}

float AnimationClip::NormalizedTime(double playbackTime) const {
    double length = Length();
    if (length <= 0) return 1;
    return static_cast<float>(std::max(0.0, playbackTime) / length);
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (m_events.empty() || to < from) return;
    // The open lower end keeps an event that lies exactly on the border of two advances from being
    // reported by both.
    auto crossed = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    double length = Length();
    if (!m_loop || length <= 0) {
        for (const auto& e : m_events)
            if (crossed(e.time)) out.push_back(&e);
        return;
    }
    // Each cycle shifts the event times by one length. With length 1, an event at 0.5 and a move
    // from 0.8 to 2.1, cycles 0 to 2 give 0.5, 1.5 and 2.5, of which just 1.5 is crossed.
    double first = std::floor(from / length);
    double last = std::min(std::floor(to / length), first + kMaxCyclesPerAdvance);
    for (double cycle = first; cycle <= last; ++cycle)
        for (const auto& e : m_events)
            if (crossed(cycle * length + e.time)) out.push_back(&e);
}

void AnimationClip::Prepare() {
    // The stable sort keeps events of equal time in their written order.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::string AnimationClip::Problem() const {
    // Exactly -1 stands for an unset length; another negative number can come from a file, since
    // SetLength turns negatives into -1.
    if (m_length < 0 && m_length != -1.0f) return "the length is negative";
    if (m_length < 0) return "";
    for (const auto& e : m_events)
        if (e.time > m_length)
            return "event '" + e.operation + "' at " + std::to_string(e.time) + " s lies after the clip's end (" +
                   std::to_string(m_length) + " s)";
    return "";
}

void AnimationClip::Describe(FieldSet<AnimationClip>& f) {
    f.Field("length", &AnimationClip::m_length)
        .Field("loop", &AnimationClip::m_loop)
        .Field("tracks", &AnimationClip::m_tracks)
        .Field("events", &AnimationClip::m_events);
}

FieldAssign<std::shared_ptr<const AnimationClip>> FieldCodec<std::shared_ptr<const AnimationClip>>::Compile(
    const nlohmann::json& v, CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(std::shared_ptr<const AnimationClip>());
    std::shared_ptr<AnimationClip> clip;
    if (v.is_string()) {
        try {
            clip = ctx.Library().GetAsset<AnimationClip>(v.get<std::string>());
        } catch (const ContentError& e) {
            ctx.Fail(std::string("cannot load the animation clip: ") + e.what());
        }
    } else if (v.is_object()) {
        FieldSet<AnimationClip> fields;
        AnimationClip::Describe(fields);
        clip = std::make_shared<AnimationClip>();
        // The setters run at once on this single clip, with an empty instance context, because the
        // clip is built at compile time and not per copy.
        for (const auto& setter : CompileFields(fields.Fields(), v, ctx, {})) setter(clip.get(), InstanceContext{});
    } else {
        ctx.Fail("expected a clip object or the resource path of an animation clip, got " + v.dump());
    }
    clip->Prepare();
    std::string problem = clip->Problem();
    if (!problem.empty()) ctx.Fail(problem);
    return detail::AssignConstant(std::shared_ptr<const AnimationClip>(clip));
}

}  // namespace engine
