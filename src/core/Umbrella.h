#pragma once

#include <memory>
#include <utility>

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
}

namespace ZDCore {

// The game's access object: Core() (the store and the core plug-ins), Audio() and Haptics().
// Instance() is the current World's, made on its first call and gone with that World (the game
// has one World per process, so one Umbrella); each part stays nullptr until the start-up
// sequence initialises it, and is then created once (later Initialise calls are ignored).
// Main thread only.
class Umbrella {
public:
    class CoreAccess;     // core/CoreAccess.h
    class AudioAccess;    // audio/AudioAccess.h
    class HapticsAccess;  // haptics/HapticsAccess.h

    // The current World's; throws std::logic_error when there is no World.
    static Umbrella& Instance();

    CoreAccess* Core() const { return m_coreAccess.get(); }
    AudioAccess* Audio() const { return m_audioAccess.get(); }
    HapticsAccess* Haptics() const { return m_hapticsAccess.get(); }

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

    // Create the audio / haptics access object once, as AudioAccess(manager) and
    // HapticsAccess(manager). Written as templates so that this header needs only the forward
    // declarations; the caller (the start-up) includes the access class's header. The start-up
    // passes std::shared_ptr<ZDAudio::AudioManager> and ZDHaptics::HapticsManager&.
    template <class AudioManagerHandle>
    void InitialiseAudioUmbrella(AudioManagerHandle&& manager) {
        if (!m_audioAccess) m_audioAccess = std::make_shared<AudioAccess>(std::forward<AudioManagerHandle>(manager));
    }
    template <class HapticsManagerHandle>
    void InitialiseHapticsUmbrella(HapticsManagerHandle&& manager) {
        if (!m_hapticsAccess)
            m_hapticsAccess = std::make_shared<HapticsAccess>(std::forward<HapticsManagerHandle>(manager));
    }

private:
    friend class engine::ServiceTable;
    Umbrella() = default;

    // Shared pointers, so that this header can hold the access objects as incomplete types.
    std::shared_ptr<AudioAccess> m_audioAccess;
    std::shared_ptr<CoreAccess> m_coreAccess;
    std::shared_ptr<HapticsAccess> m_hapticsAccess;
};

}  // namespace ZDCore
