#pragma once

#include "core/UI/PopUpBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace ZDCore::UI {

// The info pop-up (template "Prefabs/Popups/PopUpInfo"): a message body and a close button.
// Configured field: m_bodyText, the Text element of the body (may be null).
class PopUpInfo : public PopUpBase {
public:
    static void Describe(engine::ComponentType<PopUpInfo>& type);

    engine::Text* GetBodyText() const { return m_bodyText.Get(); }

private:
    engine::Ref<engine::Text> m_bodyText;
};

}  // namespace ZDCore::UI
