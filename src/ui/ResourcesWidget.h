#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "ui/CountingWidget.h"

namespace ZDGameplay {

// Shows one named resource of the ResourcesManager: prefix, the amount with its thousands grouped
// in the current culture ("{0:n0}"), suffix, counting towards every new amount (see
// CountingWidget).
//
// When created it reads the resource, which must be registered by then (else the lookup throws),
// starts counting and listens to ResourceValueChanged for its own identifier (exact,
// case-sensitive) until it is destroyed. Configured fields: m_currentValue (the text),
// m_resource (the identifier), m_resourceSuffix, m_resourcePrefix, and the counting ones:
// m_valueInterpSpeed (4; must be at least 1: a smaller one is logged and counts as 1),
// m_valueDelay (0.03 s).
class ResourcesWidget : public CountingWidget {
public:
    static constexpr const char* VALUE_FORMAT = "{0:n0}";

    void HandleResourceChanged(const std::string& name, int64_t value);

    void OnCreate() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<ResourcesWidget>& type);

private:
    void ShowValue() override;

    engine::Ref<engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourceSuffix;
    std::string m_resourcePrefix;
    bool m_enabled = false;  // carried, not used
};

}  // namespace ZDGameplay
