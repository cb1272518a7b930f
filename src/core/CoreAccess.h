#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveData/SaveDataManager.h"
#include "core/StartUpNotice.h"
#include "core/Umbrella.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace ZDCore {

// Umbrella::Instance().Core(): the store's values by registered key and optional sub-key (the
// same argument order as Zandrel), the flush, and the core plug-ins.
//
// Without a store every getter returns its default (the collection getters an empty list or
// dictionary) and every setter, delete and save does nothing. With one, errors are the store's
// (see SaveDataManager): an unregistered key on a write throws std::invalid_argument. A stored
// value a getter cannot read as its type is bad data, not a fault of the caller: the getter
// reports it once (SaveDataManager::ReportUnreadable) and returns its default, and the stored
// value stays until the key is written. SaveBucketData never throws: a flush that fails is
// reported and retried at the next flush point (SaveDataManager::SaveAndFlush).
//
// Before the start-up has made the core, Umbrella answers with BeforeStartUp(): a core without a
// store or plug-ins whose first call also says so in the log.
class Umbrella::CoreAccess {
public:
    CoreAccess(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
               std::shared_ptr<Stats::UseStatsManager> useStatsManager,
               engine::Ref<engine::Component> deviceSettingsManager,
               std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
               std::shared_ptr<UI::ICoreUI> coreUI, std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager);
    // Umbrella's stand-in until the start-up makes the core.
    static std::shared_ptr<CoreAccess> BeforeStartUp();

    int GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey = "") const;
    void SetInt(const std::string& bucketKey, int value, const std::string& subKey = "");
    int64_t GetLong(const std::string& bucketKey, int64_t defaultValue, const std::string& subKey = "") const;
    void SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey = "");
    std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                          const std::string& subKey = "") const;
    void SetString(const std::string& bucketKey, const std::string& value, const std::string& subKey = "");
    bool GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey = "") const;
    void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = "");
    float GetFloat(const std::string& bucketKey, float defaultValue, const std::string& subKey = "") const;
    void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = "");

    template <class T>
    std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = "") const {
        const SaveData::SaveDataManager* store = Store("GetList");
        return store ? store->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    template <class T>
    void SetList(const std::string& bucketKey, const std::vector<T>& value, const std::string& subKey = "") {
        if (SaveData::SaveDataManager* store = Store("SetList")) store->SetList<T>(bucketKey, subKey, value);
    }
    template <class K, class V>
    std::map<K, V> GetDictionary(const std::string& bucketKey, const std::string& subKey = "") const {
        const SaveData::SaveDataManager* store = Store("GetDictionary");
        return store ? store->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>{};
    }
    template <class K, class V>
    void SetDictionary(const std::string& bucketKey, const std::map<K, V>& value, const std::string& subKey = "") {
        if (SaveData::SaveDataManager* store = Store("SetDictionary")) store->SetDictionary<K, V>(bucketKey, subKey, value);
    }

    void DeleteKey(const std::string& bucketKey, const std::string& subKey = "");
    // Whether the store holds a value under the key (SaveDataManager::HasKey); false without one.
    bool HasKey(const std::string& bucketKey, const std::string& subKey = "") const;
    // The flush: writes every dirty bucket, then flushes the engine's settings store
    // (SaveDataManager::SaveAndFlush: a failure is reported and the changes stay pending).
    void SaveBucketData();

    SaveData::SaveDataManager* GetSaveDataManager() const { return m_saveDataManager.get(); }
    Stats::UseStatsManager* GetUseStats() const { return m_useStatsManager.get(); }

    // Plug-in forwarders (the start-up's stand-ins answer them):
    //   DeviceGetLanguageCode / DeviceGetRegion -> Plugins::IDeviceSettings::GetLanguageCode / GetRegion
    //   CreateLocalPushNotification             -> Plugins::ILocalPushNotifications::Create
    //   ShowPopUpInfo                           -> UI::ICoreUI::ShowInfoPopUp
    //   GetCanvas                               -> UI::ICoreUI::GetCanvas (the pop-up canvas)
    //   CheckForConnectionToPlay / IsAirplaneMode -> Plugins::INetworkSettings (same names)
    // Without its plug-in object (or when the device-settings component is gone or does not
    // implement the interface) each does nothing and answers "", nullptr, true or false: a game
    // without a network plug-in can always play and is never in airplane mode.
    std::string DeviceGetLanguageCode() const;
    std::string DeviceGetRegion() const;
    void CreateLocalPushNotification(const std::string& title, const std::string& body, int64_t delaySeconds);
    void ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText);
    engine::SceneObject* GetCanvas() const;
    bool CheckForConnectionToPlay() const;
    bool IsAirplaneMode() const;

private:
    // The store, or nullptr; the stand-in names `member` in its one log line.
    SaveData::SaveDataManager* Store(const char* member) const {
        Noted(member);
        return m_saveDataManager.get();
    }
    void Noted(const char* member) const {
        if (m_notice) m_notice->Note(member);
    }

    std::shared_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> m_useStatsManager;
    engine::Ref<engine::Component> m_deviceSettingsManager;
    std::shared_ptr<Plugins::ILocalPushNotifications> m_localPushNotification;
    std::shared_ptr<UI::ICoreUI> m_coreUI;
    std::shared_ptr<Plugins::INetworkSettings> m_networkSettingsManager;
    std::shared_ptr<const StartUpNotice> m_notice;  // the stand-in's only
};

}  // namespace ZDCore
