#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorBindings.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What GetCurrentAnimatorStateInfo reports about a playing state.
struct AnimatorStateInfo {
    int nameHash = 0;          // Animator::StringToHash of the state's name; 0 when no state plays
    float normalizedTime = 0;  // seconds played over the clip's length: past 1 once a clip has
                               // finished (or repeated, when it loops); 1 at once for a zero-length clip
    float length = 0;          // the clip's length in seconds (0 without a clip)
    float speed = 1;           // the state's own speed factor
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// Plays the states of an AnimatorController on its object and the objects below it, and calls
// the clips' events. Configured fields:
//   controller   inline controller or resource path of one (see AnimatorController.h)
//   speed        playback speed factor, 0 or more
//   updateMode   "Normal" (game time: stops at time scale 0 and while the clock is paused) or
//                "UnscaledTime" (real time)
//
// Timing. With an AnimationSystem in the World, an enabled animator on an active object advances
// once a frame in the animate stage (after frame routines) by the frame's time; Update advances it
// by hand (also when disabled). Enabling the animator starts its default state from the start,
// unless a state was played since it was disabled (for example by another component's enable
// handler that ran first). Play and CrossFade take effect at once: the state information reports the new state right
// away; the next advance starts from there.
//
// Each advance: the state's time moves on by delta x speed x state speed; the pose of the current
// state (blended with the incoming one during a cross-fade) is written; then every event whose
// time was crossed runs, in time order: times in (previous, new], including the start time on
// the first advance after the state began, so an event at 0 and one at the clip's end each run
// once; a looping clip runs its events again every cycle. An event that plays another state
// stops the remaining events of that advance. An event whose operation no component of the
// object has is logged as an error.
//
// Misuse throws: a layer other than 0 or -1 (std::out_of_range), a negative speed or delta
// (std::invalid_argument). Playing a state the controller does not have logs a warning and
// changes nothing.
class Animator final : public Component {
public:
    // Play's normalizedTime default: start the state from the beginning, or leave it playing as
    // it is when it is already the current state.
    static constexpr float CONTINUE = -std::numeric_limits<float>::infinity();

    Animator() { SetReceivesFrameCalls(false); }

    // FNV-1a (32 bit) of the UTF-8 bytes, as a signed int; fixed across runs and platforms.
    static int StringToHash(std::string_view name);

    const AnimatorController* Controller() const { return m_controller.get(); }
    // Replaces the controller and enters its default state from the start.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool HasState(const std::string& stateName) const;

    void Play(const std::string& stateName, int layer = -1, float normalizedTime = CONTINUE);
    // Blends from the current state into `stateName` over normalizedDuration x the current
    // state's clip length; the target starts at normalizedTimeOffset. During the fade the current
    // state is still the old one (GetNextAnimatorStateInfo is the target); when it ends the
    // target becomes current. Without a current state or with a zero duration it plays at once.
    // A cross-fade during a cross-fade continues from the state that was fading in.
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state fading in; nameHash 0 when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The first (only) clip of the current state, or nullptr.
    const AnimationClip* GetCurrentClip(int layer = 0) const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    // Advances by deltaSeconds of this animator's time (see above).
    void Update(float deltaSeconds);

    void OnCreate() override;
    void OnEnable() override;   // joins the AnimationSystem; enters the default state (see above)
    void OnDisable() override;
    static void Describe(ComponentType<Animator>& type);

private:
    struct Playback {
        int state = -1;
        double time = 0;     // seconds into the state, scaled by speeds, unbounded
        bool fresh = true;   // the next advance includes the start time for events
    };
    struct PendingEvent {
        int state;
        const AnimationEvent* event;
    };

    static void CheckLayer(int layer);
    int FindStateOrWarn(const std::string& stateName) const;
    void EnterDefaultState();
    void Start(Playback& playback, int state, float normalizedTime) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    void Advance(Playback& playback, double seconds, std::vector<PendingEvent>& events) const;
    void WritePose();
    void Fire(const std::vector<PendingEvent>& events);
    void PlayStateFromStart(std::string stateName) { Play(stateName, 0, 0); }

    std::shared_ptr<const AnimatorController> m_controller;
    float m_speed = 1;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;

    Playback m_current;
    Playback m_next;
    bool m_fading = false;
    double m_fadeElapsed = 0;
    double m_fadeDuration = 0;
    uint64_t m_generation = 0;  // rises with every Play and controller change
    AnimatorBindings m_bindings;
    AnimatorBindings::Pose m_pose;
    AnimatorBindings::Pose m_incomingPose;
    bool m_registered = false;
    bool m_enterDefaultOnEnable = true;  // cleared by a Play or CrossFade made while disabled
};

}  // namespace engine
