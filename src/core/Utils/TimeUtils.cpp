#include "core/Utils/TimeUtils.h"

#include "platform/scene/World.h"

namespace ZDCore::Utils {

int64_t TimeUtils::GetEpochTimeMills() {
    // The World's wall clock, which tests and the headless runner may set; the system clock when
    // no World runs.
    if (engine::World* world = engine::World::CurrentOrNull()) return world->GetTime().Wall().EpochMills();
    return engine::WallClock::SystemMills();
}

int64_t TimeUtils::GetEpochTimeSeconds() { return GetEpochTimeMills() / 1000; }

}  // namespace ZDCore::Utils
