/*
 * Fills the pop-up from one cosmetic and closes it along one of two paths, the timed routine or
 * the button. Both set m_closing before they award, so whichever comes first shuts out the other.
 */
#include "rewards/PopUpCosmeticUnlock.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CosmeticManager.h"

namespace ZDGameplay {

void PopUpCosmeticUnlock::Describe(engine::ComponentType<PopUpCosmeticUnlock>& type) {
    type.Field("m_displayImage", &PopUpCosmeticUnlock::m_displayImage)
        .Field("m_displayName", &PopUpCosmeticUnlock::m_displayName)
        .Operation("OnCloseButtonPressed", &PopUpCosmeticUnlock::OnCloseButtonPressed);
    DescribePopUp(type);
}

void PopUpCosmeticUnlock::Config(std::shared_ptr<CosmeticData> unlockData, std::function<void()> closeCallback,
                                 bool autoClose, bool awardOnClose) {
    // Thrown before any member changes, so a failed call leaves the pop-up as it was.
    if (!unlockData) throw std::invalid_argument("PopUpCosmeticUnlock::Config: no cosmetic to show");
    m_autoAwardUnlock = awardOnClose;
    m_unlockData = std::move(unlockData);
    m_closeCallback = std::move(closeCallback);
    if (engine::Image* image = m_displayImage.Get()) image->SetSprite(m_unlockData->displayImage);
    if (engine::Text* name = m_displayName.Get()) name->SetText(m_unlockData->localKey);
    if (autoClose) m_delayedClose = StartRoutine(DelayedClose());
}

engine::Routine PopUpCosmeticUnlock::DelayedClose() {
    co_await engine::WaitForSeconds{static_cast<double>(CLOSED_DELAY)};
    m_delayedClose = 0;
    if (m_closing) co_return;
    // Set ahead of the award and the callback, so a button press triggered by either returns early
    // and the item is not awarded twice.
    m_closing = true;
    TryAwardPrize();
    if (m_closeCallback) m_closeCallback();
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    if (m_closing) return;
    m_closing = true;
    // The id is 0 when no timed close is pending, and there is then nothing to stop.
    if (m_delayedClose) StopRoutine(m_delayedClose);
    TryAwardPrize();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize() {
    // Passing true equips the item as well as unlocking it.
    if (m_autoAwardUnlock && m_unlockData) CosmeticManager::Instance()->UnlockItemWithClientID(m_unlockData->clientID, true);
}

}  // namespace ZDGameplay
