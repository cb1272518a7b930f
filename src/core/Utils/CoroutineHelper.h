#pragma once

#include "core/Utils/MonoSingleton.h"
#include "platform/scene/Routine.h"

namespace ZDCore::Utils {

// Runs frame routines for plain objects that have no component of their own (the audio
// manager's volume fades): the routine lives on this singleton's object, which survives scene
// loads, so it runs until it ends or is stopped.
class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    // Starts the routine; it runs up to its first wait before this returns. 0 when it could not
    // start.
    engine::RoutineId Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    // Stops a routine started by Run; its remaining code does not run. Unknown ids are ignored.
    void Stop(engine::RoutineId id) { StopRoutine(id); }

protected:
    void Init() override {}
};

}  // namespace ZDCore::Utils
