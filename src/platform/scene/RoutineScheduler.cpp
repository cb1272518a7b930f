/*
 * Runs coroutines on behalf of components, each as a stack of nested coroutines with the wait that
 * holds it up. Start lists a routine and runs it to its first wait. RunFrame then tests every
 * listed wait once per call and hands those that are over to Resume, which runs the routine to its
 * next wait or its end. Ending a routine only marks it dead. The sweep at the end of RunFrame
 * frees it, so a routine can be stopped from inside its own code.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/HandlerDispatcher.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {

struct RoutineScheduler::RoutineState {
    RoutineId id = 0;
    Ref<Component> owner;
    // The routine and the nested routines it waits for, innermost last: the first is kept here,
    // the nested ones (rare) in a vector, so that a routine costs no allocation of its own.
    Routine::Handle root;
    std::vector<Routine::Handle> nested;
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    double until = 0;
    long readyFrame = 0;
    std::function<bool()> condition;
    // True while the coroutine is on the call stack, where destroying its frame would be undefined
    // behaviour; the sweep in RunFrame skips such a state.
    bool running = false;
    bool dead = false;

    // Innermost first, because a nested routine may hold references into the frame of the parent
    // that awaits it.
    ~RoutineState() {
        while (!Empty()) {
            Top().destroy();
            Pop();
        }
    }

    bool Empty() const { return !root; }
    Routine::Handle Top() const { return nested.empty() ? root : nested.back(); }
    void Push(Routine::Handle h) {
        if (!root) root = h;
        else nested.push_back(h);
    }
    void Pop() {
        if (!nested.empty()) nested.pop_back();
        else root = {};
    }

    // From the scheduler's pool, like the frames: a burning trail starts thousands a second.
    static void* operator new(size_t bytes, RoutineFramePool& pool) { return RoutineFramePool::Allocate(&pool, bytes); }
    static void operator delete(void* state) noexcept { RoutineFramePool::FreeFrame(state); }
    // The match for the placement form above: the language calls it if construction throws after
    // the block was taken.
    static void operator delete(void* state, RoutineFramePool&) noexcept { RoutineFramePool::FreeFrame(state); }
};

RoutineScheduler::RoutineScheduler(const Time& time, HandlerDispatcher& handlers) : m_time(time), m_handlers(handlers) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

std::unique_ptr<RoutineScheduler::RoutineState> RoutineScheduler::NewState() {
    return std::unique_ptr<RoutineState>(new (m_frames) RoutineState);
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    std::unique_ptr<RoutineState> state = NewState();
    RoutineState& s = *state;
    s.id = m_nextId++;
    s.owner = Ref<Component>(&owner);
    s.Push(routine.Release());
    // The owner's list keeps only routines that are still known.
    std::erase_if(owner.m_routineIds, [this](RoutineId id) { return !Find(id); });
    owner.m_routineIds.push_back(s.id);
    // Listed before the first Resume, so that the routine's first step can already be stopped by
    // id or through its owner. Ids rise and are appended in that order, which keeps the list
    // sorted for Find.
    m_routines.push_back(std::move(state));
    RoutineId id = s.id;
    if (!Resume(s)) s.dead = true;
    return id;
}

// An unknown or already swept id is ignored.
void RoutineScheduler::Stop(RoutineId id) {
    if (RoutineState* s = Find(id)) s->dead = true;
}

RoutineScheduler::RoutineState* RoutineScheduler::Find(RoutineId id) const {
    auto it = std::lower_bound(m_routines.begin(), m_routines.end(), id,
                               [](const std::unique_ptr<RoutineState>& s, RoutineId wanted) { return s->id < wanted; });
    return it != m_routines.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (RoutineId id : owner.m_routineIds) Stop(id);
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(), [](auto& r) { return !r->dead; }));
}

// Frees every state at once without looking at the running flag, so it must not be called from
// inside a routine.
void RoutineScheduler::Clear() { m_routines.clear(); }

// Returns true when the routine waits again, false when it has ended, failed or been stopped. The
// loop lets a child start, or a parent continue, within the same call.
bool RoutineScheduler::Resume(RoutineState& s) {
    for (;;) {
        Routine::Handle top = s.Top();
        s.running = true;
        top.resume();
        s.running = false;
        if (s.dead) return false;
        auto& promise = top.promise();
        // An error in a nested routine ends the whole stack; the parent never gets to catch it.
        if (promise.error) {
            std::exception_ptr error = std::exchange(promise.error, nullptr);
            Component* owner = s.owner.Get();
            s.dead = true;  // also when the dispatcher rethrows
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                m_handlers.Failed(owner, owner ? &owner->GetSceneObject() : nullptr, "frame routine", e);
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            s.Pop();
            if (s.Empty()) return false;
            continue;  // the waiting parent goes on at once
        }
        RoutineWait& wait = promise.wait;
        s.kind = wait.kind;
        switch (wait.kind) {
            case RoutineWait::Kind::Child:
                // The stack now owns the child's frame, and the next pass starts it. Its own first
                // wait then replaces the Child kind.
                s.Push(Routine::Handle::from_address(wait.child.address()));
                wait.child = {};
                continue;
            case RoutineWait::Kind::NextFrame:
                // A wait begun in frame 41 is ready in frame 42.
                s.readyFrame = m_time.FrameCount() + 1;
                break;
            case RoutineWait::Kind::GameSeconds:
                // The wait counts from now: 2 seconds begun at game time 10 end at 12.
                s.until = m_time.GameTime() + promise.pendingSeconds;
                break;
            case RoutineWait::Kind::RealSeconds:
                s.until = m_time.RealTimeSinceStartup() + promise.pendingSeconds;
                break;
            case RoutineWait::Kind::UnpausedRealSeconds:
                s.until = m_time.UnpausedRealTime() + promise.pendingSeconds;
                break;
            case RoutineWait::Kind::Until:
                s.condition = std::move(wait.condition);
                s.readyFrame = m_time.FrameCount() + 1;
                break;
        }
        return true;
    }
}

bool RoutineScheduler::WaitIsOver(RoutineState& s) {
    switch (s.kind) {
        case RoutineWait::Kind::NextFrame: return m_time.FrameCount() >= s.readyFrame;
        case RoutineWait::Kind::GameSeconds: return m_time.GameTime() + TIME_EPSILON >= s.until;
        case RoutineWait::Kind::RealSeconds: return m_time.RealTimeSinceStartup() + TIME_EPSILON >= s.until;
        case RoutineWait::Kind::UnpausedRealSeconds: return m_time.UnpausedRealTime() + TIME_EPSILON >= s.until;
        case RoutineWait::Kind::Until: {
            if (m_time.FrameCount() < s.readyFrame) return false;
            bool over = false;
            // RunFrame has just checked that the owner is alive, so the reference can be taken.
            Component& owner = *s.owner.Get();
            s.dead = true;  // unless the condition answers
            m_handlers.Call(owner, "frame routine condition", [&] {
                over = s.condition && s.condition();
                s.dead = false;
            });
            return over;
        }
        // Not reached by a suspended routine, since Resume goes straight on into the child.
        case RoutineWait::Kind::Child: return false;
    }
    return false;
}

void RoutineScheduler::RunFrame() {
    // Routines started during the loop are appended beyond n and have already run their first
    // step, so they wait for the next call. The list may reallocate meanwhile, but the states
    // themselves do not move.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_routines[i];
        if (s.dead) continue;
        Component* owner = s.owner.Get();
        // An inactive object ends its routines for good; they do not continue when it becomes
        // active again.
        if (!owner || owner->State() == ComponentState::Destroyed || !owner->GetSceneObject().ActiveInHierarchy()) {
            s.dead = true;
            continue;
        }
        if (WaitIsOver(s) && !s.dead && !Resume(s)) s.dead = true;
    }
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineState>& r) { return r->dead && !r->running; });
}

}  // namespace engine
