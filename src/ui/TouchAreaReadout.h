#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "ui/TouchArea.h"

// Writes what the touch areas' global press event says on a label, for the showcase: the last
// press type and how many of each were heard ("DOWN (3 down, 2 up)"). Listens while it lives.
// Configured field: m_label (the Text written to).
class TouchAreaReadout : public engine::Component {
public:
    static void Describe(engine::ComponentType<TouchAreaReadout>& type) { type.Field("m_label", &TouchAreaReadout::m_label); }

    void TouchArea_Input(ZDGameplay::TouchArea::PressType press);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Text> m_label;
    int m_downs = 0;
    int m_ups = 0;
};
