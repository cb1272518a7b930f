#pragma once

#include <functional>
#include <memory>

#include "core/UI/PopUpBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZDGameplay {

// Shows a cosmetic that has been won and, when asked, awards it (unlocks and equips it through
// the cosmetic manager) as it closes: by itself CLOSED_DELAY seconds after Config when `autoClose`
// (then the close callback runs, after the award and before closing), or from its close button
// (no callback). The device's back button does not close it. It closes once: the close button
// during the delay ends the delay.
//
// Configured fields: m_displayImage (the picture), m_displayName (optional, the name). Shown from
// TEMPLATE with PopUpBase::ShowPopup, then Config. Main thread only.
class PopUpCosmeticUnlock : public ZDCore::UI::PopUpBase {
public:
    static constexpr int CLOSED_DELAY = 2;
    static constexpr const char* TEMPLATE = "Prefabs/Popups/PopUpCosmeticUnlock";

    static void Describe(engine::ComponentType<PopUpCosmeticUnlock>& type);

    // Throws std::invalid_argument without an item.
    void Config(std::shared_ptr<CosmeticData> unlockData, std::function<void()> closeCallback, bool autoClose,
                bool awardOnClose);
    void OnCloseButtonPressed();
    bool AllowHardBackButtonPress() override { return false; }

    const std::shared_ptr<CosmeticData>& UnlockData() const { return m_unlockData; }

private:
    void TryAwardPrize();
    engine::Routine DelayedClose();

    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Text> m_displayName;
    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    std::shared_ptr<CosmeticData> m_unlockData;
    engine::RoutineId m_delayedClose = 0;
    bool m_closing = false;
};

}  // namespace ZDGameplay
