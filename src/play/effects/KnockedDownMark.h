#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Operation.h"
#include "platform/scene/TypeRegistry.h"

class Ragdoll;

// What shows that an enemy is down: on the frame its Ragdoll is knocked down, the configured
// actions run once (the enemy template turns the eyes into crosses, lolls the head and sets
// stars circling over it). Only the look changes; the figure's bodies are the Ragdoll's alone,
// so a knocked-down figure that comes to rest upright still reads as down.
//
// Configured: m_onKnockedDown (actions). The Ragdoll is taken from the same object when created.
class KnockedDownMark : public engine::Component {
public:
    bool Shown() const { return m_shown; }

    void OnCreate() override;
    // Watches the Ragdoll: it reports its fall to the game manager only, through no event.
    void OnUpdate() override;

    static void Describe(engine::ComponentType<KnockedDownMark>& t);

private:
    engine::ActionList m_onKnockedDown;
    engine::Ref<Ragdoll> m_ragdoll;
    bool m_shown = false;
};
