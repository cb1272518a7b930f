#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Named resources besides the coins (gems, keys, ...): each a signed 64-bit amount kept in the
// engine's stored settings under "Resource_" + its identifier, as decimal text
// (StoredSettingsExtension's long format), and announced through ResourceValueChanged after every
// change. Amounts reach the device at the settings store's next flush.
//
// The manager keeps no list of identifiers between runs: every run registers each resource
// (RegisterResource) before using it. Every other operation throws std::out_of_range for an
// identifier that was not registered; registering one twice throws std::invalid_argument. As with
// the bank nothing is clamped, and a failed Purchase does nothing. Main thread only.
class ResourcesManager : public ZDCore::Utils::MonoSingleton<ResourcesManager> {
public:
    using StringLongDelegate = ZDCore::Events::Event<const std::string&, int64_t>;

    static constexpr const char* PREFS_RESOURCE = "Resource_";

    // (name, longInteger): the resource and its new amount.
    static inline StringLongDelegate ResourceValueChanged;

    void Init() override;

    // Reads the stored amount (default 0), adds the resource, announces it.
    void RegisterResource(const std::string& resourceId);
    bool IsRegistered(const std::string& resourceId) const { return m_resourcesValues.count(resourceId) > 0; }
    int64_t GetResource(const std::string& resourceId) const;
    void Add(const std::string& resourceId, int64_t value);
    void OverrideValue(const std::string& resourceId, int64_t newValue);
    bool Purchase(const std::string& resourceId, int64_t cost);
    bool CanAfford(const std::string& resourceId, int64_t cost) const;
    // Every registered resource with its amount, by identifier.
    const std::map<std::string, int64_t>& Resources() const { return m_resourcesValues; }

    static void SendResourceValueChanged(const std::string& resource, int64_t newValue) {
        ResourceValueChanged.Invoke(resource, newValue);
    }

    static void Describe(engine::ComponentType<ResourcesManager>&) {}

private:
    int64_t& Amount(const std::string& resourceId);
    void StoreAndAnnounce(const std::string& resourceId, int64_t newValue);

    std::map<std::string, int64_t> m_resourcesValues;
};

}  // namespace ZDGameplay
