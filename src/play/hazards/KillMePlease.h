#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Destroys its own object m_killTime seconds of game time after it is created.
//
// Configured: m_killTime (seconds).
class KillMePlease : public engine::Component {
public:
    KillMePlease() { SetReceivesFrameCalls(false); }

    void OnCreate() override;

    static void Describe(engine::ComponentType<KillMePlease>& t);

private:
    float m_killTime = 0;
};

}  // namespace ZDGameplay
