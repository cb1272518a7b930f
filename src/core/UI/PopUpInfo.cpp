/*
 * Exposes the body text field and the inherited close operations by name.
 */
#include "core/UI/PopUpInfo.h"

namespace ZDCore::UI {

void PopUpInfo::Describe(engine::ComponentType<PopUpInfo>& type) {
    type.Field("m_bodyText", &PopUpInfo::m_bodyText);
    DescribePopUp(type);
}

}  // namespace ZDCore::UI
