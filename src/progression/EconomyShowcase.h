#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/UpgradeData.h"

namespace ZDGameplay {

// The set-up code of the showcase's economy page, as a game's own set-up would do it: when the
// page is created it registers the resource and the upgrades (then calls the upgrade manager's
// Configure, which offers the offline earnings after time away), makes the experience manager
// from its template and wakes the bank and the score manager, each only once per run (the page is
// made afresh each time it is opened; the managers outlive it). Its operations are the page's
// buttons that grant coins, the resource, XP and points, and one that backdates the time stamp,
// so that the offline earnings can be tried without waiting.
//
// Configured fields: m_upgrades ({"name", "data": an UpgradeData asset, "defaultLevel",
// "offlineEarnings": whether it is the offline-earnings upgrade}), m_resource (the resource's
// identifier), m_experience (the template of the ExperienceManager's object).
class EconomyShowcase : public engine::Component {
public:
    struct ShowcaseUpgrade {
        std::string name;
        std::shared_ptr<UpgradeData> data;
        int defaultLevel = 0;
        bool offlineEarnings = false;

        static void Describe(engine::FieldSet<ShowcaseUpgrade>& f) {
            f.Field("name", &ShowcaseUpgrade::name)
                .Field("data", &ShowcaseUpgrade::data)
                .Field("defaultLevel", &ShowcaseUpgrade::defaultLevel)
                .Field("offlineEarnings", &ShowcaseUpgrade::offlineEarnings);
        }
    };

    void GrantCoins(int coins);
    void GrantResource(int amount);
    void GrantXP(int xp);
    void AddPoints(int points);
    // As if the player had left `seconds` ago: the stamp is set back and the earnings checked.
    void PretendTimeAway(int seconds);

    void OnCreate() override;
    static void Describe(engine::ComponentType<EconomyShowcase>& type);

private:
    std::vector<ShowcaseUpgrade> m_upgrades;
    std::string m_resource;
    engine::TemplateRef m_experience;
};

}  // namespace ZDGameplay
