/*
 * Ties each progression type to the text name by which scenes refer to it.
 * RegisterProgressionTypes hands the components to the registry one by one and ends with the two
 * data assets, UpgradeData and ExpData, which go through RegisterAsset instead. Changing one of
 * the strings breaks the link with data that uses the old name, even though the class keeps its
 * own.
 */
#include "progression/ProgressionTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "progression/EconomyShowcase.h"
#include "progression/ExpData.h"
#include "progression/Experience.h"
#include "progression/ExperienceManager.h"
#include "progression/GameProgressManager.h"
#include "progression/OfflineEarningsPopUp.h"
#include "progression/ResourcesManager.h"
#include "progression/ScoreManager.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeButton.h"
#include "progression/UpgradeData.h"
#include "progression/UpgradeManager.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry) {
    registry.Register<ZDGameplay::GameProgressManager>("GameProgressManager");
    registry.Register<ZDGameplay::SimpleBank>("SimpleBank");
    registry.Register<ZDGameplay::ResourcesManager>("ResourcesManager");
    registry.Register<ZDGameplay::UpgradeManager>("UpgradeManager");
    registry.Register<ZDGameplay::Experience>("Experience");
    registry.Register<ZDGameplay::ExperienceManager>("ExperienceManager");
    registry.Register<ZDGameplay::ScoreManager>("ScoreManager");
    registry.Register<OfflineEarningsPopUp>("OfflineEarningsPopUp");
    // UpgradeButton brings its own Register because its CostType enum has to be registered along
    // with the component.
    ZDGameplay::UpgradeButton::Register(registry);
    registry.Register<ZDGameplay::EconomyShowcase>("EconomyShowcase");
    registry.RegisterAsset<ZDGameplay::UpgradeData>("UpgradeData");
    registry.RegisterAsset<ZDGameplay::ExpData>("ExpData");
}
