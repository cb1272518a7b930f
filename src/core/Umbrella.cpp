#include "core/Umbrella.h"

#include "core/Audio/NullAudioAccess.h"
#include "core/CoreAccess.h"
#include "core/Haptics/NullHapticsAccess.h"
#include "platform/scene/World.h"

namespace ZDCore {

Umbrella& Umbrella::Instance() { return engine::World::Current().Services().Get<Umbrella>(); }

Umbrella::Umbrella()
    : m_audioStandIn(std::make_shared<NullAudioAccess>()),
      m_coreStandIn(CoreAccess::BeforeStartUp()),
      m_hapticsStandIn(std::make_shared<NullHapticsAccess>()) {}

void Umbrella::InitialiseCoreUmbrella(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                      std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                      engine::Ref<engine::Component> deviceSettingsManager,
                                      std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
                                      std::shared_ptr<UI::ICoreUI> coreUI,
                                      std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager) {
    // Building a second CoreAccess could free the first while callers still hold the reference
    // that Core() returned.
    if (m_coreAccess) return;
    m_coreAccess = std::make_shared<CoreAccess>(std::move(saveDataManager), std::move(useStatsManager),
                                                std::move(deviceSettingsManager), std::move(localPushNotification),
                                                std::move(coreUI), std::move(networkSettingsManager));
}

void Umbrella::InitialiseAudioUmbrella(std::shared_ptr<AudioAccess> audioAccess) {
    // A null argument leaves the part empty, so a later call with a real object still takes
    // effect.
    if (!m_audioAccess) m_audioAccess = std::move(audioAccess);
}

void Umbrella::InitialiseHapticsUmbrella(std::shared_ptr<HapticsAccess> hapticsAccess) {
    if (!m_hapticsAccess) m_hapticsAccess = std::move(hapticsAccess);
}

}  // namespace ZDCore
