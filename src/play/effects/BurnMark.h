#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// On a grain of powder: when the grain goes, having burnt, it leaves its soot on the floor under
// it (the BurnMarks of the floor whose top lies nearest below it). A grain removed unlit, or with
// the whole level, leaves nothing. No fields, no frame calls.
class BurnMark final : public engine::Component {
public:
    static constexpr float REACH = 1.0f;  // world units below the grain the floor may lie

    BurnMark() { SetReceivesFrameCalls(false); }

    void OnDestroyed() override;

    static void Describe(engine::ComponentType<BurnMark>&) {}
};
