#include "core/Umbrella.h"

#include "core/CoreAccess.h"

namespace ZDCore {

Umbrella& Umbrella::Instance() {
    // Never destroyed: access objects may be asked for until the very end of the process.
    static Umbrella* s_instance = new Umbrella();
    return *s_instance;
}

void Umbrella::InitialiseCoreUmbrella(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                      std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                      engine::Ref<engine::Component> deviceSettingsManager,
                                      std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
                                      std::shared_ptr<UI::ICoreUI> coreUI,
                                      std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager) {
    if (m_coreAccess) return;
    m_coreAccess = std::make_shared<CoreAccess>(std::move(saveDataManager), std::move(useStatsManager),
                                                std::move(deviceSettingsManager), std::move(localPushNotification),
                                                std::move(coreUI), std::move(networkSettingsManager));
}

void Umbrella::ResetForTests() {
    Umbrella& umbrella = Instance();
    umbrella.m_audioAccess.reset();
    umbrella.m_coreAccess.reset();
    umbrella.m_hapticsAccess.reset();
}

}  // namespace ZDCore
