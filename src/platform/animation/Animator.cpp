/*
 * Plays one controller state, or two during a cross-fade, and writes the resulting pose to the
 * object. A Playback holds a state index, its running time and a fresh flag; Start sets it and
 * Advance moves it while collecting crossed events. Update advances, ends a finished fade, writes
 * the pose and fires the events last, so that handlers meet the new pose and may change the
 * animator. A restart raises m_generation, which tells Fire to drop the rest of its list.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <stdexcept>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

int Animator::StringToHash(std::string_view name) {
    // This is the 32-bit FNV-1a hash. Unsigned arithmetic lets the product wrap, and the cast to
    // unsigned char gives bytes above 127 the same hash whether char is signed or not.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Both 0 and -1 mean the single layer; another number throws.
void Animator::CheckLayer(int layer) {
    if (layer != 0 && layer != -1)
        throw std::out_of_range("the animator has one layer (0); layer " + std::to_string(layer) + " does not exist");
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // The bindings were made for the old controller's states; Update binds again when it finds
    // them cleared.
    m_bindings.Clear();
    EnterDefaultState();
}

bool Animator::HasState(const std::string& stateName) const {
    return m_controller && m_controller->FindState(stateName) >= 0;
}

int Animator::FindStateOrWarn(const std::string& stateName) const {
    int state = m_controller ? m_controller->FindState(stateName) : -1;
    if (state < 0) Log::Warning("Animator: no state '" + stateName + "' to play", &GetSceneObject());
    return state;
}

void Animator::EnterDefaultState() {
    m_fading = false;
    m_next = {};
    m_current = {};
    // Raised even without a controller, so that events still waiting in Fire are dropped after
    // SetController(nullptr).
    ++m_generation;
    if (m_controller) Start(m_current, m_controller->DefaultState(), 0);
}

// A start of 0.5 in a clip of 2 s sets the time to 1 s; a negative start counts as 0, and a state
// without a clip starts at 0. The fresh flag makes the first advance include an event exactly at
// the start time.
void Animator::Start(Playback& playback, int state, float normalizedTime) const {
    playback.state = state;
    playback.fresh = true;
    const AnimatorState* s = state >= 0 ? &m_controller->State(state) : nullptr;
    double length = s && s->clip ? s->clip->Length() : 0;
    playback.time = std::max(0.0f, normalizedTime) * length;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    CheckLayer(layer);
    int state = FindStateOrWarn(stateName);
    if (state < 0) return;
    // CONTINUE leaves the state alone if it is already playing. During a fade the incoming state
    // counts as the playing one.
    if (normalizedTime == CONTINUE) {
        int playing = m_fading ? m_next.state : m_current.state;
        if (playing == state) return;
        normalizedTime = 0;
    }
    m_fading = false;
    m_next = {};
    Start(m_current, state, normalizedTime);
    ++m_generation;
    // Without this, enabling the animator later would replace the state chosen here with the
    // default one.
    m_enterDefaultOnEnable = false;
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    CheckLayer(layer);
    int state = FindStateOrWarn(stateName);
    if (state < 0) return;
    if (m_fading) m_current = m_next;  // the state fading in becomes the one fading out
    const AnimationClip* source = GetCurrentClip();
    // The duration is a share of the outgoing clip's length: 0.25 of a 2 s clip fades for 0.5 s.
    // With no outgoing clip it is 0, and the state is entered at once through Play.
    double duration = normalizedDuration * (source ? source->Length() : 0.0);
    if (m_current.state < 0 || !(duration > 0)) {
        Play(stateName, 0, normalizedTimeOffset);
        return;
    }
    // Unlike Play, a fade leaves m_generation alone, so events already collected in this update
    // still fire.
    Start(m_next, state, normalizedTimeOffset);
    m_enterDefaultOnEnable = false;
    m_fading = true;
    m_fadeElapsed = 0;
    m_fadeDuration = duration;
}

AnimatorStateInfo Animator::InfoOf(const Playback& playback) const {
    AnimatorStateInfo info;
    if (!m_controller || playback.state < 0) return info;
    const AnimatorState& s = m_controller->State(playback.state);
    info.nameHash = StringToHash(s.name);
    info.speed = s.speed;
    if (!s.clip) {
        // A state without a clip reports itself as finished, so code that waits for normalizedTime
        // to reach 1 does not wait forever.
        info.normalizedTime = 1;
        return info;
    }
    info.length = s.clip->Length();
    info.loop = s.clip->Loop();
    info.normalizedTime = s.clip->NormalizedTime(playback.time);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    CheckLayer(layer);
    return InfoOf(m_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    CheckLayer(layer);
    return m_fading ? InfoOf(m_next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    CheckLayer(layer);
    return m_fading;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    CheckLayer(layer);
    if (!m_controller || m_current.state < 0) return nullptr;
    // The controller keeps ownership of the clip, so the pointer must not be kept beyond a change
    // of controller.
    return m_controller->State(m_current.state).clip.get();
}

void Animator::SetSpeed(float speed) {
    // Written as a negation so that NaN is refused too.
    if (!(speed >= 0)) throw std::invalid_argument("animator speed " + std::to_string(speed) + " is not 0 or more");
    m_speed = speed;
}

void Animator::Update(float deltaSeconds) {
    if (!(deltaSeconds >= 0))
        throw std::invalid_argument("an animator advances by 0 or more seconds, not " + std::to_string(deltaSeconds));
    if (!m_controller) return;
    if (m_current.state < 0) EnterDefaultState();  // never enabled yet
    if (m_current.state < 0) return;                // a controller without states
    if (!m_bindings.IsBound()) m_bindings.Bind(GetSceneObject(), *m_controller);
    double seconds = static_cast<double>(deltaSeconds) * m_speed;
    std::vector<PendingEvent> events;
    Advance(m_current, seconds, events);
    if (m_fading) {
        Advance(m_next, seconds, events);
        // The fade follows the animator's speed but not the speeds of the two states, which
        // Advance applies to their own times.
        m_fadeElapsed += seconds;
        if (m_fadeElapsed >= m_fadeDuration) {
            // The incoming state takes over with its time, so it plays on without a jump, and
            // WritePose below already samples it alone.
            m_current = m_next;
            m_next = {};
            m_fading = false;
        }
    }
    WritePose();
    Fire(events);
}

void Animator::Advance(Playback& playback, double seconds, std::vector<PendingEvent>& events) const {
    if (playback.state < 0) return;
    const AnimatorState& s = m_controller->State(playback.state);
    double from = playback.time;
    // At state speed 2 a step of 0.1 s moves the playback by 0.2 s. The time is kept unwrapped for
    // looping clips as well, because CollectEvents needs it to tell the cycles apart.
    double to = from + seconds * s.speed;
    if (s.clip) {
        std::vector<const AnimationEvent*> crossed;
        s.clip->CollectEvents(from, to, playback.fresh, crossed);
        // The state index is stored with the event, since the playback may hold another state by
        // the time the event fires.
        for (const AnimationEvent* e : crossed) events.push_back({playback.state, e});
    }
    playback.time = to;
    playback.fresh = false;
}

void Animator::WritePose() {
    auto clipTime = [&](const Playback& p) {
        const AnimatorState& s = m_controller->State(p.state);
        return s.clip ? s.clip->ClipTime(p.time) : 0.0f;
    };
    m_bindings.Sample(m_current.state, clipTime(m_current), m_pose);
    // A fade 0.125 s into 0.5 s blends with the weight 0.25. The duration test guards the
    // division.
    if (m_fading && m_fadeDuration > 0) {
        m_bindings.Sample(m_next.state, clipTime(m_next), m_incomingPose);
        m_bindings.Blend(m_pose, m_incomingPose, static_cast<float>(m_fadeElapsed / m_fadeDuration));
    }
    m_bindings.Apply(m_pose);
}

void Animator::Fire(const std::vector<PendingEvent>& events) {
    if (events.empty()) return;
    // The events are pointers into the controller's clips, so this reference must live until the
    // loop ends.
    std::shared_ptr<const AnimatorController> keep = m_controller;  // an event may replace it
    uint64_t generation = m_generation;
    SceneObject& object = GetSceneObject();
    const TypeRegistry& types = GetWorld().Types();
    for (const PendingEvent& pending : events) {
        // Tested before each event, because the previous one may have restarted the animator or
        // deactivated the object; the remaining events then no longer apply.
        if (m_generation != generation || !object.ActiveInHierarchy()) return;
        const AnimationEvent& e = *pending.event;
        std::string where = "animation event '" + e.operation + "' of state '" + keep->State(pending.state).name + "'";
        GetWorld().Handlers().Call(&object, where, [&] {
            // A result of 0 means that nothing took the call, which is logged without stopping the
            // later events.
            if (types.InvokeOnObject(object, e.operation, e.argument) == 0)
                GetWorld().GetLog().Write(LogLevel::Error, where + ": no component of the object has that operation", &object);
        });
    }
}

void Animator::OnCreate() {
    // A speed read from a template does not pass through SetSpeed, so it is checked here, and a
    // bad one is replaced instead of throwing.
    if (!(m_speed >= 0)) {
        Log::Error("Animator: speed " + std::to_string(m_speed) + " is negative; using 1", &GetSceneObject());
        m_speed = 1;
    }
}

void Animator::OnEnable() {
    // An animator enabled while the world has no AnimationSystem stays unregistered, and joins at
    // its next enabling at the earliest.
    if (AnimationSystem* system = GetWorld().GetSystem<AnimationSystem>()) {
        system->Add(*this);
        m_registered = true;
    }
    if (m_enterDefaultOnEnable) EnterDefaultState();
    m_enterDefaultOnEnable = false;
}

void Animator::OnDisable() {
    // The next enabling starts again from the default state, unless Play or CrossFade picks a
    // state in the meantime.
    m_enterDefaultOnEnable = true;
    if (!m_registered) return;
    if (AnimationSystem* system = GetWorld().GetSystem<AnimationSystem>()) system->Remove(*this);
    m_registered = false;
}

void Animator::Describe(ComponentType<Animator>& type) {
    type.Field("controller", &Animator::m_controller)
        .Field("speed", &Animator::m_speed)
        .Field("updateMode", &Animator::m_updateMode);
    // Registered as an operation so that clip events can start a state by name.
    type.Operation("PlayState", &Animator::PlayStateFromStart);
}

}  // namespace engine
