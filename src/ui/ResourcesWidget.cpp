/*
 * Connects one named resource to the counting text of CountingWidget. OnCreate checks the speed,
 * subscribes, takes the current amount as the starting value and starts the counting; later
 * changes arrive through HandleResourceChanged. ShowValue draws the text from the running value
 * m_followValue, not from the target.
 */
#include "ui/ResourcesWidget.h"

#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "progression/ResourcesManager.h"

namespace ZDGameplay {

void ResourcesWidget::OnCreate() {
    // Corrected before StartCounting, so that counting begins with a speed of at least 1.
    if (m_valueInterpSpeed < 1) {
        engine::Log::Error("ResourcesWidget: m_valueInterpSpeed must be at least 1, is " + std::to_string(m_valueInterpSpeed) +
                               "; counting as 1",
                           &GetSceneObject());
        m_valueInterpSpeed = 1;
    }
    ResourcesManager::ResourceValueChanged.Subscribe(this, &ResourcesWidget::HandleResourceChanged);
    m_value = ResourcesManager::Instance()->GetResource(m_resource);
    SetValue(m_value, false);
    StartCounting();
}

void ResourcesWidget::OnDestroyed() {
    ResourcesManager::ResourceValueChanged.Unsubscribe(this, &ResourcesWidget::HandleResourceChanged);
}

void ResourcesWidget::HandleResourceChanged(const std::string& name, int64_t value) {
    // The event is raised with the resource's name, so changes to other resources are filtered out
    // here.
    if (name == m_resource) SetValue(value, true);
}

void ResourcesWidget::ShowValue() {
    // With prefix "x" and no suffix, 1234567 shows as x1,234,567 in a culture that groups with
    // commas.
    if (engine::Text* text = m_currentValue.Get())
        text->SetText(m_resourcePrefix + engine::CompositeFormat::Format(VALUE_FORMAT, {m_followValue}) + m_resourceSuffix);
}

void ResourcesWidget::Describe(engine::ComponentType<ResourcesWidget>& type) {
    type.Field("m_currentValue", &ResourcesWidget::m_currentValue)
        .Field("m_resource", &ResourcesWidget::m_resource)
        .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
        .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix)
        .Field("m_enabled", &ResourcesWidget::m_enabled);
    // Adds the counting fields of the base class to this type's own.
    DescribeCounting(type);
}

}  // namespace ZDGameplay
