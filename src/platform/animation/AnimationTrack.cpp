/*
 * Samples keyed tracks and reads them from JSON, with one table that ties each property to its
 * template name and channel count. Compile reads the property before the keys, because the
 * property decides what form a key's value takes. Evaluate finds its keys by binary search and so
 * depends on the time order that ReadKeys enforces; a track filled in code must keep that order
 * too.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace engine {
namespace {

struct PropertyEntry {
    AnimatedProperty property;
    const char* name;
    // The number of channels used at the front of an AnimatedValue.
    int size;
};

constexpr PropertyEntry kProperties[] = {
    {AnimatedProperty::Position, "position", 3}, {AnimatedProperty::Scale, "scale", 3},
    {AnimatedProperty::Rotation, "rotation", 3}, {AnimatedProperty::Color, "color", 4},
    {AnimatedProperty::FillAmount, "fillAmount", 1}, {AnimatedProperty::Active, "active", 1},
};

const PropertyEntry& Entry(AnimatedProperty property) {
    for (const auto& e : kProperties)
        if (e.property == property) return e;
    // A property without a row in the table is treated as position, with three channels, so a new
    // enumerator needs a row as well.
    return kProperties[0];
}

// The names are gathered during the search, so that a failed lookup can list the accepted ones.
AnimatedProperty ReadProperty(const nlohmann::json& v, CompileContext& ctx) {
    std::string names;
    for (const auto& e : kProperties) {
        if (v.is_string() && v.get<std::string>() == e.name) return e.property;
        names += std::string(names.empty() ? "" : ", ") + e.name;
    }
    ctx.Fail("unknown animated property " + v.dump() + " (one of " + names + ")");
}

AnimatedValue ReadValue(const nlohmann::json& v, AnimatedProperty property, CompileContext& ctx) {
    AnimatedValue out{};
    // The flag is kept as 1 or 0 in the first channel. The numbers 0 and 1 are accepted too, but
    // 0.5 fails, as there is no state between off and on.
    if (property == AnimatedProperty::Active) {
        if (v.is_boolean()) out[0] = v.get<bool>() ? 1.0f : 0.0f;
        else if (v.is_number() && (v.get<double>() == 0.0 || v.get<double>() == 1.0)) out[0] = static_cast<float>(v.get<double>());
        else ctx.Fail("an active key is true or false, got " + v.dump());
        return out;
    }
    if (property == AnimatedProperty::Color) {
        Color c;
        // Compile returns a setter, which is run at once on the local colour; a colour key thus
        // takes the same forms as a colour field.
        FieldCodec<Color>::Compile(v, ctx)(c, InstanceContext{});
        return {c.r, c.g, c.b, c.a};
    }
    size_t size = static_cast<size_t>(ValueSize(property));
    // Lets a one-channel value be written bare, as 0.5 instead of [0.5].
    if (size == 1 && v.is_number()) {
        out[0] = detail::ReadFloat(v, ctx);
        return out;
    }
    std::vector<float> f = detail::ReadFloats(v, ctx, size, size);
    std::copy(f.begin(), f.end(), out.begin());
    return out;
}

std::vector<AnimationKey> ReadKeys(const nlohmann::json& v, AnimatedProperty property, CompileContext& ctx) {
    if (!v.is_array() || v.empty()) ctx.Fail("expected a list of [time, value] keys, got " + v.dump());
    std::vector<AnimationKey> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        // The index goes on the field path so that an error can point at the key. It is popped
        // just on success, because Fail leaves the function.
        ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
        const auto& pair = v[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number())
            ctx.Fail("a key is [time, value], got " + pair.dump());
        AnimationKey key{detail::ReadFloat(pair[0], ctx), ReadValue(pair[1], property, ctx)};
        if (key.time < 0) ctx.Fail("key time " + pair[0].dump() + " is negative");
        // Equal times pass: two keys at one time make the value jump there.
        if (!keys.empty() && key.time < keys.back().time) ctx.Fail("keys must be in time order");
        keys.push_back(key);
        ctx.fieldPath.pop_back();
    }
    return keys;
}

}  // namespace

int ValueSize(AnimatedProperty property) { return Entry(property).size; }
const char* PropertyName(AnimatedProperty property) { return Entry(property).name; }

AnimatedValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    // Finds the first key later than the time, so a key exactly at the time counts as reached, and
    // of several keys at one time the last one wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    // Past the last key the value is held; the active flag takes this way between keys too, since
    // it must not blend.
    if (after == keys.end() || property == AnimatedProperty::Active) return std::prev(after)->value;
    const AnimationKey& a = *std::prev(after);
    const AnimationKey& b = *after;
    float t = (time - a.time) / (b.time - a.time);  // b.time > a.time: upper_bound skipped equal times
    AnimatedValue out{};
    // Between 0 at 0 s and 120 at 0.25 s, the time 0.1 gives t = 0.4 and the value 48. Channels
    // the property does not use are 0 in keys read from JSON and stay 0.
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

FieldAssign<AnimationTrack> FieldCodec<AnimationTrack>::Compile(const nlohmann::json& v, CompileContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a track {\"path\", \"property\", \"keys\"}, got " + v.dump());
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys") ctx.Fail("unknown track key '" + it.key() + "'");
    if (!v.contains("property")) ctx.Fail("the track names no \"property\"");
    if (!v.contains("keys")) ctx.Fail("the track has no \"keys\"");
    AnimationTrack track;
    if (v.contains("path")) {
        if (!v["path"].is_string()) ctx.Fail("a track path is a string, got " + v["path"].dump());
        track.path = v["path"].get<std::string>();
        // A path of "." is another way to write the object itself, which is stored as an empty
        // path.
        if (track.path == ".") track.path.clear();
    }
    ctx.fieldPath.push_back("property");
    track.property = ReadProperty(v["property"], ctx);
    ctx.fieldPath.back() = "keys";
    track.keys = ReadKeys(v["keys"], track.property, ctx);
    ctx.fieldPath.pop_back();
    return detail::AssignConstant(std::move(track));
}

}  // namespace engine
