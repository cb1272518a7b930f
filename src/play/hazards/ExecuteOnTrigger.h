#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Runs its configured actions whenever any collider enters its trigger volume.
//
// Configured: m_events (actions by name).
class ExecuteOnTrigger : public engine::Component {
public:
    ExecuteOnTrigger() { SetReceivesFrameCalls(false); }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::ComponentType<ExecuteOnTrigger>& t);

private:
    engine::ActionList m_events;
};

}  // namespace ZDGameplay
