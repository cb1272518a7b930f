#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Detonator;

// The detonator's grain-catching trigger volume, on an object of its own below the detonator:
// that object sits on the "Ignore Raycast" layer, so a press at the detonator's foot reaches the
// floor (and pours) instead of pressing the detonator. Every collider entering the volume is
// handed to the Detonator among its parents.
class GrainCatcher : public engine::Component {
public:
    GrainCatcher() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Detonator> m_detonator;
};
