#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// Marks what a level shows only until its powder is lit (the tutorial's dotted guide): the level's
// BurnMarks deactivate its object when the first grain burns out. No fields, no frame calls.
class HideWhenLit : public engine::Component {
public:
    HideWhenLit() { SetReceivesFrameCalls(false); }

    static void Describe(engine::ComponentType<HideWhenLit>&) {}
};
