#pragma once

#include <memory>

#include "platform/scene/Ref.h"

namespace ZDCore::SaveData {
class SaveDataManager;
}
namespace ZDCore::Stats {
class UseStatsManager;
}
namespace ZDCore::UI {
class ICoreUI;
}
namespace ZDCore::Plugins {
class ILocalPushNotifications;
class INetworkSettings;
}  // namespace ZDCore::Plugins
namespace engine {
class Component;
class ServiceTable;
}  // namespace engine

namespace ZDCore {

// The game's access object: Core() (the store and the core plug-ins), Audio() and Haptics().
// Instance() is the current World's, made on its first call and gone with that World (the game
// has one World per process, so one Umbrella). Each part is made once by the start-up sequence
// (later Initialise calls are ignored); until then it is a stand-in that does nothing, answers
// defaults and says so once in the log, so a part is never null and every caller follows the
// same rule for a missing start-up. The Has... members tell whether the start-up has made a part.
// Main thread only.
class Umbrella {
public:
    class CoreAccess;     // core/CoreAccess.h
    class AudioAccess;    // core/Audio/AudioAccess.h, implemented by the audio floor
    class HapticsAccess;  // core/Haptics/HapticsAccess.h, implemented by the haptics floor

    // The current World's; throws std::logic_error when there is no World.
    static Umbrella& Instance();

    CoreAccess& Core() const { return m_coreAccess ? *m_coreAccess : *m_coreStandIn; }
    AudioAccess& Audio() const { return m_audioAccess ? *m_audioAccess : *m_audioStandIn; }
    HapticsAccess& Haptics() const { return m_hapticsAccess ? *m_hapticsAccess : *m_hapticsStandIn; }
    bool HasCore() const { return m_coreAccess != nullptr; }
    bool HasAudio() const { return m_audioAccess != nullptr; }
    bool HasHaptics() const { return m_hapticsAccess != nullptr; }

    // Creates the core access object from the start-up's objects, once. Any of them may be empty
    // (the local notifications do not exist yet when the start-up calls this). The device
    // settings are a component implementing Plugins::IDeviceSettings; the plug-ins and the core
    // UI are plain objects reached through their interfaces.
    void InitialiseCoreUmbrella(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                engine::Ref<engine::Component> deviceSettingsManager,
                                std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
                                std::shared_ptr<UI::ICoreUI> coreUI,
                                std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager);
    // Take the audio and haptics floors' access objects (made with their managers), once; a null
    // one leaves the stand-in.
    void InitialiseAudioUmbrella(std::shared_ptr<AudioAccess> audioAccess);
    void InitialiseHapticsUmbrella(std::shared_ptr<HapticsAccess> hapticsAccess);

private:
    friend class engine::ServiceTable;
    Umbrella();

    // Shared pointers, so that this header can hold the access objects as incomplete types. The
    // stand-ins stay for the Umbrella's life, so a part taken before the start-up stays valid.
    std::shared_ptr<AudioAccess> m_audioAccess;
    std::shared_ptr<CoreAccess> m_coreAccess;
    std::shared_ptr<HapticsAccess> m_hapticsAccess;
    std::shared_ptr<AudioAccess> m_audioStandIn;
    std::shared_ptr<CoreAccess> m_coreStandIn;
    std::shared_ptr<HapticsAccess> m_hapticsStandIn;
};

}  // namespace ZDCore
