/*
 * Pairs each of the four scene-configured members with its field name as text, so renaming a
 * member alone leaves the field name unchanged.
 */
#include "core/UI/CoreUIInterface.h"

namespace ZDCore::UI {

void CoreUIInterface::Describe(engine::ComponentType<CoreUIInterface>& type) {
    type.Field("m_prefabDebugMenu", &CoreUIInterface::m_prefabDebugMenu)
        .Field("m_prefabInfoPopUp", &CoreUIInterface::m_prefabInfoPopUp)
        .Field("m_prefabForceConnectionPopUp", &CoreUIInterface::m_prefabForceConnectionPopUp)
        .Field("m_canvas", &CoreUIInterface::m_canvas);
}

}  // namespace ZDCore::UI
