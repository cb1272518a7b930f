/*
 * Looks up the access object among the current World's services and builds its core part from the
 * objects handed over at start-up. CoreAccess.h is included here because make_shared needs the
 * complete type, which the header only declares.
 */
#include "core/Umbrella.h"

#include "core/CoreAccess.h"
#include "platform/scene/World.h"

namespace ZDCore {

Umbrella& Umbrella::Instance() { return engine::World::Current().Services().Get<Umbrella>(); }

void Umbrella::InitialiseCoreUmbrella(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                      std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                      engine::Ref<engine::Component> deviceSettingsManager,
                                      std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
                                      std::shared_ptr<UI::ICoreUI> coreUI,
                                      std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager) {
    // The first call wins even if some of its arguments were empty; a later call's arguments are
    // dropped, not merged in.
    if (m_coreAccess) return;
    m_coreAccess = std::make_shared<CoreAccess>(std::move(saveDataManager), std::move(useStatsManager),
                                                std::move(deviceSettingsManager), std::move(localPushNotification),
                                                std::move(coreUI), std::move(networkSettingsManager));
}

}  // namespace ZDCore
