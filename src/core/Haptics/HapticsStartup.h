#pragma once

#include <memory>

#include "core/Haptics/HapticsAccess.h"
#include "platform/scene/Component.h"

namespace engine {
class Transform;
}

namespace ZDCore {

// What the start-up asks of the haptics floor: a component on the start-up object
// (ZDHaptics::Interface::HapticsInterface) makes the object "Haptics" under `parent` (the start-up
// object's parent), kept across scene loads, with the haptics manager initialised on it, and hands
// back game code's access to it, which the start-up gives to Umbrella. Called once, by the
// start-up. Needs no frame calls.
class HapticsStartup : public engine::Component {
public:
    HapticsStartup() { SetReceivesFrameCalls(false); }

    virtual std::shared_ptr<Umbrella::HapticsAccess> StartHaptics(engine::Transform* parent) = 0;
};

}  // namespace ZDCore
