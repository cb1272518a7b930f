#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

class Tutorial;

// The component at the top of a level's scene objects. The gunpowder spawner finds it among its
// parents and parents every poured grain to it. A level may set its own gunpowder allowance
// (applied to the game manager when the Level is created; nothing restores it afterwards) and may
// carry the level's tutorial.
//
// Configured: m_tutorial (none in levels without one), m_overrideGunpowder, m_gunpowderAmount.
class Level : public engine::Component {
public:
    static constexpr uint16_t DEFAULT_GUNPOWDER_AMOUNT = 5000;

    Level() { SetReceivesFrameCalls(false); }

    // The level's tutorial, or nullptr (the "Tutorial" property).
    Tutorial* GetTutorial() const { return m_tutorial.Get(); }
    // The tutorial's IsComplete(); callers check that the tutorial exists first (throws
    // std::logic_error otherwise).
    bool TutorialComplete() const;
    bool OverrideGunpowder() const { return m_overrideGunpowder; }
    uint16_t GunpowderAmount() const { return m_gunpowderAmount; }

    void OnCreate() override;

    static void Describe(engine::ComponentType<Level>& t);

private:
    engine::Ref<Tutorial> m_tutorial;
    bool m_overrideGunpowder = false;
    uint16_t m_gunpowderAmount = DEFAULT_GUNPOWDER_AMOUNT;
};
