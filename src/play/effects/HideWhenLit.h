#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

// Marks what a level shows only until its powder is lit (the tutorial's dotted guide): the level's
// BurnMarks deactivate its object when the first grain burns out. No fields, no frame calls.
class HideWhenLit : public engine::Component {
public:
    // The World's marked objects. They list themselves, so that the first burn-out does not walk a
    // level tree that by then holds every poured grain.
    struct Waiting {
        std::vector<HideWhenLit*> live;
    };

    HideWhenLit() { SetReceivesFrameCalls(false); }

    void OnCreate() override;
    void OnDestroyed() override;

    static void Describe(engine::ComponentType<HideWhenLit>&) {}
};
