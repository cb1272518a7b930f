#pragma once

#include <memory>
#include <vector>

#include "platform/app/ApplicationEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDCore {

class AudioStartup;

namespace SaveData {
class SaveDataInterface;
class SaveDataManager;
}  // namespace SaveData
namespace Stats {
class UseStatsManager;
}
namespace UI {
class CoreUI;
class CoreUIInterface;
}  // namespace UI
class AppDelegateLoudspeaker;
class DebugChannels;
class DeviceSettingsManager;
class LocalPushNotification;
class NetworkSettingsManager;

// The start-up object of the first scene. When created it brings the core up in a fixed order:
// debug channels; the store (loaded) and the usage statistics; the app-message relay, the device
// settings and the core UI; the network settings; Umbrella's core access object; local
// notifications; the audio manager with Umbrella's audio access; the haptics manager (object
// "Haptics") with Umbrella's haptics access; finally it activates the objects of
// m_sceneExecutionOrder in order. So by the time any of those (or any later scene object) runs,
// the store is loaded and Umbrella's Core, Audio and Haptics are set.
//
// The core sits below the audio and haptics floors, so the start-up makes their managers through
// components of its own object: m_audioInterface (an AudioStartup: the scene's AudioInterface)
// and the object's HapticsStartup component (the scene's HapticsInterface). Without one, that
// part of Umbrella stays its stand-in, which does nothing and says so once in the log.
//
// It then forwards the application's pause and resume (core pause events, usage statistics, a
// store flush on pause), quit (core quit events around a store flush) and low memory (unused
// assets unloaded). On its first frame it asks for the storage permission once per installation.
// Besides those flush points, the store is flushed at the end of every frame that handed it a
// change (SaveData::EndOfFrameFlush, added to the World with the store), so that no gain waits
// for the next pause to reach the device.
//
// A second Bootstrap (the first scene loaded again) destroys its whole object and does nothing
// else; the guard is the World's, like every singleton's. Needs a World with a settings store.
// Configured fields:
//   m_coreUIInterface, m_saveDataInterface, m_audioInterface   components (usually ".")
//   m_sceneExecutionOrder   inactive objects to activate, in order; an empty entry is an error
//                           that stops the activation there
// and, beside it on the same object, a HapticsStartup component.
class Bootstrap : public engine::Component {
public:
    static constexpr const char* KEY_PERMISSIONS_ASKED = "permissions_asked";

    Bootstrap();
    ~Bootstrap() override;

    static void Describe(engine::ComponentType<Bootstrap>& type);

    // The current World's live start-up object, or nullptr (also without a World).
    static Bootstrap* Instance();

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    Stats::UseStatsManager* GetUseStatsManager() const { return m_useStatsManager.get(); }
    UI::CoreUI* GetCoreUI() const { return m_coreUI.get(); }
    DebugChannels* GetDebugChannels() const { return m_debugChannels.get(); }
    DeviceSettingsManager* GetDeviceSettingsManager() const { return m_deviceSettingsManager.Get(); }
    LocalPushNotification* GetLocalPushNotification() const { return m_localPushNotification.get(); }
    NetworkSettingsManager* GetNetworkSettingsManager() const { return m_networkSettingsManager.get(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void StartCore();
    void StartAudio();
    void StartHaptics();
    void ActivateSceneObjects();
    engine::SceneObject& CreateKeptObject(const char* name, engine::Transform* parent);

    void HandlePause(bool pause);
    void HandleQuit();
    void HandleMemoryWarning();
    void Flush();

    // Configured.
    engine::Ref<UI::CoreUIInterface> m_coreUIInterface;
    engine::Ref<SaveData::SaveDataInterface> m_saveDataInterface;
    engine::Ref<AudioStartup> m_audioInterface;
    std::vector<engine::Ref<engine::SceneObject>> m_sceneExecutionOrder;

    // Created during start-up.
    std::shared_ptr<DebugChannels> m_debugChannels;
    std::shared_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> m_useStatsManager;
    engine::Ref<AppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    engine::Ref<DeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<LocalPushNotification> m_localPushNotification;
    std::shared_ptr<UI::CoreUI> m_coreUI;
    std::shared_ptr<NetworkSettingsManager> m_networkSettingsManager;

    engine::ApplicationEvents::SubscriptionId m_pauseSubscription = 0;
    engine::ApplicationEvents::SubscriptionId m_quitSubscription = 0;
};

}  // namespace ZDCore
