#include "core/CoreAccess.h"

#include <utility>

#include "core/Plugins/IDeviceSettings.h"
#include "core/Plugins/ILocalPushNotifications.h"
#include "core/Plugins/INetworkSettings.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/UI/ICoreUI.h"
#include "platform/store/SettingsStore.h"

namespace ZDCore {

// Any argument may be null, since each use tests its pointer first. m_notice is left empty here,
// which makes Noted do nothing on a core built by the start-up.
Umbrella::CoreAccess::CoreAccess(std::shared_ptr<SaveData::SaveDataManager> saveDataManager,
                                 std::shared_ptr<Stats::UseStatsManager> useStatsManager,
                                 engine::Ref<engine::Component> deviceSettingsManager,
                                 std::shared_ptr<Plugins::ILocalPushNotifications> localPushNotification,
                                 std::shared_ptr<UI::ICoreUI> coreUI,
                                 std::shared_ptr<Plugins::INetworkSettings> networkSettingsManager)
    : m_saveDataManager(std::move(saveDataManager)),
      m_useStatsManager(std::move(useStatsManager)),
      m_deviceSettingsManager(std::move(deviceSettingsManager)),
      m_localPushNotification(std::move(localPushNotification)),
      m_coreUI(std::move(coreUI)),
      m_networkSettingsManager(std::move(networkSettingsManager)) {}

std::shared_ptr<Umbrella::CoreAccess> Umbrella::CoreAccess::BeforeStartUp() {
    auto core = std::make_shared<CoreAccess>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    core->m_notice = std::make_shared<StartUpNotice>("Core");
    return core;
}

namespace {

// The read's value, or `defaultValue` (reported once) when the stored value has another type.
template <class T, class Read>
T ReadOrDefault(const SaveData::SaveDataManager* store, T defaultValue, Read read) {
    // Tested before `read` runs, because the readers take the store by reference and must not be
    // handed a null one.
    if (!store) return defaultValue;
    try {
        return read(*store);
    } catch (const SaveData::StoreTypeError& e) {
        // Only StoreTypeError is absorbed; any other exception from the store passes through to
        // the getter's caller.
        store->ReportUnreadable(e);
        return defaultValue;
    }
}

}  // namespace

int Umbrella::CoreAccess::GetInt(const std::string& bucketKey, int defaultValue, const std::string& subKey) const {
    // `defaultValue` is needed twice: ReadOrDefault returns it for a missing store or a wrong
    // type, and the store's own getter receives it too. The store takes the sub-key before the
    // default, so GetInt("a", 5, "b") becomes s.GetInt("a", "b", 5).
    return ReadOrDefault(Store("GetInt"), defaultValue,
                         [&](const SaveData::SaveDataManager& s) { return s.GetInt(bucketKey, subKey, defaultValue); });
}

void Umbrella::CoreAccess::SetInt(const std::string& bucketKey, int value, const std::string& subKey) {
    if (SaveData::SaveDataManager* store = Store("SetInt")) store->SetInt(bucketKey, subKey, value);
}

int64_t Umbrella::CoreAccess::GetLong(const std::string& bucketKey, int64_t defaultValue,
                                      const std::string& subKey) const {
    // ReadOrDefault deduces its result type from `defaultValue`, so it must stay int64_t here: as
    // an int, a stored 5000000000 would be narrowed on return.
    return ReadOrDefault(Store("GetLong"), defaultValue,
                         [&](const SaveData::SaveDataManager& s) { return s.GetLong(bucketKey, subKey, defaultValue); });
}

void Umbrella::CoreAccess::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    if (SaveData::SaveDataManager* store = Store("SetLong")) store->SetLong(bucketKey, subKey, value);
}

std::string Umbrella::CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                            const std::string& subKey) const {
    // Sub-key and default are both strings, so swapping them in the store call would still compile
    // and would read under the wrong sub-key.
    return ReadOrDefault(Store("GetString"), defaultValue,
                         [&](const SaveData::SaveDataManager& s) { return s.GetString(bucketKey, subKey, defaultValue); });
}

void Umbrella::CoreAccess::SetString(const std::string& bucketKey, const std::string& value,
                                     const std::string& subKey) {
    // The value moves behind the sub-key here: SetString("a", "x", "b") stores "x" under "a" and
    // "b". Both are strings, so the compiler cannot catch a mix-up.
    if (SaveData::SaveDataManager* store = Store("SetString")) store->SetString(bucketKey, subKey, value);
}

bool Umbrella::CoreAccess::GetBool(const std::string& bucketKey, bool defaultValue, const std::string& subKey) const {
    // A false result may be the stored value or the default; HasKey tells whether a value is there
    // at all.
    return ReadOrDefault(Store("GetBool"), defaultValue,
                         [&](const SaveData::SaveDataManager& s) { return s.GetBool(bucketKey, subKey, defaultValue); });
}

void Umbrella::CoreAccess::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (SaveData::SaveDataManager* store = Store("SetBool")) store->SetBool(bucketKey, subKey, value);
}

float Umbrella::CoreAccess::GetFloat(const std::string& bucketKey, float defaultValue,
                                     const std::string& subKey) const {
    return ReadOrDefault(Store("GetFloat"), defaultValue,
                         [&](const SaveData::SaveDataManager& s) { return s.GetFloat(bucketKey, subKey, defaultValue); });
}

void Umbrella::CoreAccess::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (SaveData::SaveDataManager* store = Store("SetFloat")) store->SetFloat(bucketKey, subKey, value);
}

void Umbrella::CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (SaveData::SaveDataManager* store = Store("DeleteKey")) store->DeleteKey(bucketKey, subKey);
}

bool Umbrella::CoreAccess::HasKey(const std::string& bucketKey, const std::string& subKey) const {
    const SaveData::SaveDataManager* store = Store("HasKey");
    // The null test must come first, as && then skips the store call. No value is read as a type
    // here, so ReadOrDefault is not needed.
    return store && store->HasKey(bucketKey, subKey);
}

void Umbrella::CoreAccess::SaveBucketData() {
    if (SaveData::SaveDataManager* store = Store("SaveBucketData")) store->SaveAndFlush();
}

std::string Umbrella::CoreAccess::DeviceGetLanguageCode() const {
    Noted("DeviceGetLanguageCode");
    // The component is held as a plain engine::Component, so the interface is reached by a cast at
    // run time. Casting null gives null, so the one test below covers both a missing component and
    // one without the interface.
    auto* device = dynamic_cast<const Plugins::IDeviceSettings*>(m_deviceSettingsManager.Get());
    return device ? device->GetLanguageCode() : std::string();
}

std::string Umbrella::CoreAccess::DeviceGetRegion() const {
    Noted("DeviceGetRegion");
    // Fetched again on each call instead of being cached, so a component that has gone since the
    // last call is noticed.
    auto* device = dynamic_cast<const Plugins::IDeviceSettings*>(m_deviceSettingsManager.Get());
    return device ? device->GetRegion() : std::string();
}

void Umbrella::CoreAccess::CreateLocalPushNotification(const std::string& title, const std::string& body,
                                                       int64_t delaySeconds) {
    Noted("CreateLocalPushNotification");
    if (m_localPushNotification) m_localPushNotification->Create(title, body, delaySeconds);
}

void Umbrella::CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, const std::string& overrideBodyText) {
    Noted("ShowPopUpInfo");
    // Without a UI object `closedCallback` is dropped and never called, so a caller must not
    // depend on it to continue.
    if (m_coreUI) m_coreUI->ShowInfoPopUp(std::move(closedCallback), overrideBodyText);
}

engine::SceneObject* Umbrella::CoreAccess::GetCanvas() const {
    Noted("GetCanvas");
    return m_coreUI ? m_coreUI->GetCanvas() : nullptr;
}

bool Umbrella::CoreAccess::CheckForConnectionToPlay() const {
    Noted("CheckForConnectionToPlay");
    // The interface method is not const, but it can be called from here because a const shared_ptr
    // still gives access to a non-const object.
    return m_networkSettingsManager ? m_networkSettingsManager->CheckForConnectionToPlay() : true;
}

bool Umbrella::CoreAccess::IsAirplaneMode() const {
    Noted("IsAirplaneMode");
    return m_networkSettingsManager ? m_networkSettingsManager->IsAirplaneMode() : false;
}

}  // namespace ZDCore
