#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"
#include "platform/scene/Ref.h"

namespace engine {

class AnimatorController;
class Image;
class SceneObject;
class Text;

// The link between an animator's controller and the objects it moves: one binding for every
// (child path, property) that a clip of any state animates. A state writes every binding: its
// clip's value, or the value the property had when the animator was bound when its clip does not
// animate it, so that going back to a state without a track restores the property.
class AnimatorBindings {
public:
    using Pose = std::vector<AnimatedValue>;  // one value per binding

    // Resolves every track's path under `root` and records the current values as defaults.
    // A path that names no object, or a colour / fill track on an object without the graphic,
    // is logged once as a warning and left out.
    void Bind(SceneObject& root, const AnimatorController& controller);
    void Clear();
    bool IsBound() const { return m_bound; }
    size_t Count() const { return m_bindings.size(); }

    // The pose of state `state` `clipTime` seconds into its clip.
    void Sample(int state, float clipTime, Pose& out) const;
    // pose <- pose blended towards `other` by `weight` (0..1): values linearly, rotations along
    // the shortest arc, active flags from whichever side weighs more.
    void Blend(Pose& pose, const Pose& other, float weight) const;
    // Writes the pose; values already in place are left untouched.
    void Apply(const Pose& pose) const;

private:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        Ref<SceneObject> object;
        Ref<Image> image;  // Color, FillAmount
        Ref<Text> text;    // Color without an Image
        AnimatedValue defaultValue{};
    };
    int FindOrAdd(SceneObject& root, const AnimationTrack& track);
    bool Resolve(SceneObject& root, Binding& binding) const;
    AnimatedValue Read(const Binding& binding) const;
    void Write(const Binding& binding, const AnimatedValue& value) const;

    std::vector<Binding> m_bindings;
    std::vector<std::vector<const AnimationTrack*>> m_stateTracks;  // [state][binding], nullptr: default
    bool m_bound = false;
};

}  // namespace engine
