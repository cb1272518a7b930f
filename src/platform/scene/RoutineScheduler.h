#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/scene/RoutineFramePool.h"

namespace engine {

class Component;
class HandlerDispatcher;
class Time;

// The frame routines of one World. A routine is a stack of coroutines (the routine and the
// nested routines it waits for) owned by a component; the World calls:
//   Start     from Component::StartRoutine: the routine runs up to its first wait at once;
//   RunFrame  in frame stage 6: every routine whose wait is over resumes, in start order (a
//             routine started during the stage waits for the next frame);
//   StopAll   when its component is disabled, deactivated or destroyed.
// A stopped routine never runs its remaining code; its coroutine frames are freed at the end of
// the stage that stopped it, or at once when it was not running. An exception that escapes a
// routine (or its WaitUntil condition) goes to the handler dispatcher and ends that routine.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, HandlerDispatcher& handlers);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The owner must be active and not destroyed (the World checks). The id stays valid for Stop
    // after the routine ended.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Routines that have not ended or been stopped.
    size_t Count() const;
    void RunFrame();
    // Frees every routine (World shutdown).
    void Clear();
    // Where the coroutine frames and the bookkeeping of this World's routines come from.
    RoutineFramePool& FramePool() { return m_frames; }

private:
    struct RoutineState;

    // Every routine's bookkeeping is made here; one place to give it another allocator.
    std::unique_ptr<RoutineState> NewState();
    // Resumes until the routine waits (true) or ends, fails or is stopped (false).
    bool Resume(RoutineState& state);
    bool WaitIsOver(RoutineState& state);
    // The routine with this id until it is erased after its end, else null.
    RoutineState* Find(RoutineId id) const;

    const Time& m_time;
    HandlerDispatcher& m_handlers;
    RoutineFramePool m_frames;  // outlives m_routines, whose frames go back to it
    // In start order, so also in id order: destroying a component stops its routines by id, and
    // with thousands of grains burning at once a scan of every routine per destroyed component
    // cost more than the rest of the frame.
    std::vector<std::unique_ptr<RoutineState>> m_routines;
    RoutineId m_nextId = 1;
};

}  // namespace engine
