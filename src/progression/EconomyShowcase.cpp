/*
 * Fills the economy singletons from configured data, then passes the page's button amounts on to
 * them. Because those singletons can already hold an earlier page's registrations, OnCreate checks
 * before it adds anything. GrantResource relies on that step, since it adds to the identifier
 * registered there.
 */
#include "progression/EconomyShowcase.h"

#include "core/Utils/TimeUtils.h"
#include "core/Zandrel.h"
#include "platform/scene/World.h"
#include "progression/ExperienceManager.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace ZDGameplay {

void EconomyShowcase::OnCreate() {
    SimpleBank::Instance()->Touch();
    ScoreManager::Instance()->Touch();
    ResourcesManager* resources = ResourcesManager::Instance();
    // An empty identifier means that no resource is configured.
    if (!m_resource.empty() && !resources->IsRegistered(m_resource)) resources->RegisterResource(m_resource);

    UpgradeManager* upgrades = UpgradeManager::Instance();
    // Tells whether this pass added an upgrade. Configure then runs once, after the loop, with the
    // whole set registered; when the page is reopened and every upgrade is skipped, it does not
    // run again.
    bool registered = false;
    for (const ShowcaseUpgrade& upgrade : m_upgrades) {
        if (upgrades->IsRegistered(upgrade.name)) continue;
        if (upgrade.offlineEarnings) upgrades->RegisterOfflineEarnings(upgrade.name, upgrade.data, upgrade.defaultLevel);
        else upgrades->Register(upgrade.name, upgrade.data, upgrade.defaultLevel);
        registered = true;
    }
    if (registered) upgrades->Configure(false);

    // A root object of its own, so that keeping the singleton across scene loads keeps only it.
    if (!GetWorld().FindComponent<ExperienceManager>(true) && !m_experience.Empty()) GetWorld().Instantiate(m_experience);
}

void EconomyShowcase::GrantCoins(int coins) { SimpleBank::Instance()->AddMoney(coins); }

void EconomyShowcase::GrantResource(int amount) { ResourcesManager::Instance()->Add(m_resource, amount); }

// Throws std::logic_error when the manager's object has no Experience.
void EconomyShowcase::GrantXP(int xp) { ExperienceManager::Instance()->GiveXP(xp); }

void EconomyShowcase::AddPoints(int points) { ScoreManager::Instance()->AddScore(points); }

void EconomyShowcase::PretendTimeAway(int seconds) {
    int64_t now = ZDCore::Utils::TimeUtils::GetEpochTimeSeconds();
    // The stamp must be stored before the check below, which is meant to find the earlier time.
    // With now at 1000000 and seconds at 3600, the stamp is made from 996400.
    ZDCore::Zandrel::SetInt(UpgradeManager::TIME_STAMP_KEY, UpgradeManager::StampOf(now - seconds));
    UpgradeManager::Instance()->CheckOfflineEarnings();
}

void EconomyShowcase::Describe(engine::ComponentType<EconomyShowcase>& type) {
    type.Field("m_upgrades", &EconomyShowcase::m_upgrades)
        .Field("m_resource", &EconomyShowcase::m_resource)
        .Field("m_experience", &EconomyShowcase::m_experience)
        .Operation("GrantCoins", &EconomyShowcase::GrantCoins)
        .Operation("GrantResource", &EconomyShowcase::GrantResource)
        .Operation("GrantXP", &EconomyShowcase::GrantXP)
        .Operation("AddPoints", &EconomyShowcase::AddPoints)
        .Operation("PretendTimeAway", &EconomyShowcase::PretendTimeAway);
}

}  // namespace ZDGameplay
