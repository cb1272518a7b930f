/*
 * Maps the tracks of a controller's clips onto scene objects and carries poses between the two.
 * Bind must come first: it resolves tracks to bindings and reads their defaults, after which
 * Sample fills a pose, Blend mixes a second one into it and Apply writes it out. Bindings, poses
 * and the rows of m_stateTracks share one index, so a pose belongs to the Bind that was current
 * when it was sampled. The rows hold raw pointers into the clips, so the clips must outlive the
 * binding.
 */
#include "platform/animation/AnimatorBindings.h"

#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

AnimatedValue FromVector(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
Vector3 ToVector(const AnimatedValue& v) { return {v[0], v[1], v[2]}; }
AnimatedValue FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const AnimatedValue& v) { return {v[0], v[1], v[2], v[3]}; }

}  // namespace

void AnimatorBindings::Clear() {
    m_bindings.clear();
    m_stateTracks.clear();
    m_bound = false;
}

void AnimatorBindings::Bind(SceneObject& root, const AnimatorController& controller) {
    Clear();
    m_stateTracks.resize(static_cast<size_t>(controller.StateCount()));
    for (int s = 0; s < controller.StateCount(); ++s) {
        const AnimatorState& state = controller.State(s);
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->Tracks()) {
            int index = FindOrAdd(root, track);
            if (index < 0) continue;
            auto& tracks = m_stateTracks[static_cast<size_t>(s)];
            // FindOrAdd may just have appended a binding, so the row has to grow before it is
            // indexed.
            tracks.resize(m_bindings.size(), nullptr);
            tracks[static_cast<size_t>(index)] = &track;
        }
    }
    // Rows filled early are shorter than the final list: if state 0 adds two bindings and state 1
    // a third, row 0 still has two entries here. Sample indexes rows without a bounds check and
    // needs them all at full length.
    for (auto& tracks : m_stateTracks) tracks.resize(m_bindings.size(), nullptr);
    m_bound = true;
}

int AnimatorBindings::FindOrAdd(SceneObject& root, const AnimationTrack& track) {
    // States that animate the same property of the same path share one binding, which lets a fade
    // between them blend like with like.
    for (size_t i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].path == track.path && m_bindings[i].property == track.property) return static_cast<int>(i);
    Binding binding{track.path, track.property, {}, {}, {}, {}};
    if (!Resolve(root, binding)) return -1;
    // Read dereferences the references that Resolve fills in, so it may run only after Resolve
    // succeeded. Whatever value the property holds at this moment becomes the default.
    binding.defaultValue = Read(binding);
    m_bindings.push_back(std::move(binding));
    return static_cast<int>(m_bindings.size() - 1);
}

bool AnimatorBindings::Resolve(SceneObject& root, Binding& binding) const {
    Transform* t = binding.path.empty() ? &root.GetTransform() : root.GetTransform().Find(binding.path);
    std::string what = std::string("animation track '") + PropertyName(binding.property) + "' of '" +
                       (binding.path.empty() ? std::string(".") : binding.path) + "'";
    if (!t) {
        Log::Warning(what + ": no such object under '" + root.Name() + "'", &root);
        return false;
    }
    SceneObject& object = t->GetSceneObject();
    binding.object = &object;
    if (binding.property == AnimatedProperty::Color || binding.property == AnimatedProperty::FillAmount) {
        binding.image = object.GetComponent<Image>();
        // Text is only a fallback for Color. For FillAmount it stays empty, so a missing Image
        // fails the next test.
        if (binding.property == AnimatedProperty::Color && !binding.image) binding.text = object.GetComponent<Text>();
        if (!binding.image && !binding.text) {
            Log::Warning(what + ": the object has no " +
                             (binding.property == AnimatedProperty::Color ? "Image or Text" : "Image"),
                         &root);
            return false;
        }
    }
    return true;
}

AnimatedValue AnimatorBindings::Read(const Binding& b) const {
    const Transform& t = b.object->GetTransform();
    switch (b.property) {
        case AnimatedProperty::Position: return FromVector(t.LocalPosition());
        case AnimatedProperty::Scale: return FromVector(t.LocalScale());
        case AnimatedProperty::Rotation: return FromVector(t.LocalEulerAngles());
        case AnimatedProperty::Color: return FromColor(b.image ? b.image->GetColor() : b.text->GetColor());
        case AnimatedProperty::FillAmount: return {b.image->FillAmount(), 0, 0, 0};
        case AnimatedProperty::Active: return {b.object->ActiveSelf() ? 1.0f : 0.0f, 0, 0, 0};
    }
    return {};
}

void AnimatorBindings::Sample(int state, float clipTime, Pose& out) const {
    out.resize(m_bindings.size());
    // A state of -1 or beyond the rows has no tracks, and the pose then consists of defaults
    // alone.
    const auto* tracks = state >= 0 && static_cast<size_t>(state) < m_stateTracks.size()
                             ? &m_stateTracks[static_cast<size_t>(state)] : nullptr;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const AnimationTrack* track = tracks ? (*tracks)[i] : nullptr;
        out[i] = track ? track->Evaluate(clipTime) : m_bindings[i].defaultValue;
    }
}

void AnimatorBindings::Blend(Pose& pose, const Pose& other, float weight) const {
    // Stops at the shortest of the three lists, so a pose of another size leaves the remaining
    // entries as they were.
    for (size_t i = 0; i < m_bindings.size() && i < pose.size() && i < other.size(); ++i) {
        AnimatedValue& a = pose[i];
        const AnimatedValue& b = other[i];
        switch (m_bindings[i].property) {
            case AnimatedProperty::Active:
                // A flag cannot be mixed, so it switches over halfway: weight 0.49 keeps the old
                // value, 0.5 takes the new one.
                if (weight >= 0.5f) a = b;
                break;
            case AnimatedProperty::Rotation:
                // Mixing the angles one by one would take 350 to 10 degrees through 180 at weight
                // 0.5; going through quaternions passes 0 instead.
                a = FromVector(Quaternion::Slerp(Quaternion::Euler(ToVector(a)), Quaternion::Euler(ToVector(b)), weight)
                                   .EulerAngles());
                break;
            default:
                // Moves each component by its share of the distance: 2 towards 6 at weight 0.25
                // gives 3.
                for (size_t k = 0; k < a.size(); ++k) a[k] += (b[k] - a[k]) * weight;
        }
    }
}

void AnimatorBindings::Apply(const Pose& pose) const {
    // Write dereferences the object straight away, so a binding whose reference tests empty is
    // skipped here.
    for (size_t i = 0; i < m_bindings.size() && i < pose.size(); ++i)
        if (m_bindings[i].object) Write(m_bindings[i], pose[i]);
}

void AnimatorBindings::Write(const Binding& b, const AnimatedValue& v) const {
    Transform& t = b.object->GetTransform();
    switch (b.property) {
        case AnimatedProperty::Position:
            if (!(t.LocalPosition() == ToVector(v))) t.SetLocalPosition(ToVector(v));
            break;
        case AnimatedProperty::Scale:
            if (!(t.LocalScale() == ToVector(v))) t.SetLocalScale(ToVector(v));
            break;
        case AnimatedProperty::Rotation: {
            // Poses store Euler angles but the transform is compared and set as a quaternion, so
            // the conversion is done once for both.
            Quaternion q = Quaternion::Euler(ToVector(v));
            if (!(t.LocalRotation() == q)) t.SetLocalRotation(q);
            break;
        }
        case AnimatedProperty::Color:
            if (b.image) b.image->SetColor(ToColor(v));
            else if (b.text) b.text->SetColor(ToColor(v));
            break;
        case AnimatedProperty::FillAmount:
            if (b.image) b.image->SetFillAmount(v[0]);
            break;
        case AnimatedProperty::Active:
            // Turns the number back into a flag: above 0.5 is active, 0.5 itself is not. SetActive
            // is called only when the object's own flag would change.
            if (b.object->ActiveSelf() != (v[0] > 0.5f)) b.object->SetActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace engine
