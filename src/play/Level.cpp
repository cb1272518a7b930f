/*
 * Exposes a level's configured fields by name and, on creation, pushes its own gunpowder allowance
 * into the game manager.
 */
#include "play/Level.h"

#include <stdexcept>

#include "play/GameManager.h"
#include "play/tutorial/Tutorial.h"

void Level::Describe(engine::ComponentType<Level>& t) {
    t.Field("m_tutorial", &Level::m_tutorial)
        .Field("m_overrideGunpowder", &Level::m_overrideGunpowder)
        .Field("m_gunpowderAmount", &Level::m_gunpowderAmount);
}

bool Level::TutorialComplete() const {
    Tutorial* tutorial = m_tutorial.Get();
    if (!tutorial) throw std::logic_error("Level.TutorialComplete on '" + Name() + "': the level has no tutorial");
    return tutorial->IsComplete();
}

void Level::OnCreate() {
    if (!m_overrideGunpowder) return;
    // Without the override, or with no manager yet, the manager's present allowance stands and
    // nothing is reported.
    if (GameManager* manager = GameManager::Instance()) manager->SetMaxGunpowder(m_gunpowderAmount);
}
