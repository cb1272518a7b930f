#include "progression/OfflineEarningsPopUp.h"

#include <limits>

#include "platform/text/NumberFormat.h"
#include "progression/MathHelper.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

void OfflineEarningsPopUp::OnCreate() {
    PopUpBase::OnCreate();
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnDestroyed() {
    PopUpBase::OnDestroyed();
    // A pop-up closed without collecting (the back button) must not keep later offers away.
    s_isShowing = false;
}

void OfflineEarningsPopUp::Configure(int time, float earningsPerMinute) {
    // A very large rate would overflow 32 bits and pay a negative amount; it is held at the range.
    int64_t amount = int64_t{MathHelper::RoundToEvenInt(earningsPerMinute)} * (time / 60);
    if (amount > std::numeric_limits<int32_t>::max()) amount = std::numeric_limits<int32_t>::max();
    if (amount < std::numeric_limits<int32_t>::min()) amount = std::numeric_limits<int32_t>::min();
    m_amount = static_cast<int>(amount);
    if (engine::Text* text = m_amountUI.Get())
        text->SetText(m_symbol + engine::NumberFormat::Format(int64_t{m_amount}, m_earnedAmountFormat, engine::Culture::Current()));
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed() {
    // The outro leaves the button on screen for a moment; a second press pays nothing.
    if (m_collected) return;
    m_collected = true;
    ZDGameplay::UpgradeManager::Instance()->ResetOfflineTime();
    ZDGameplay::SimpleBank::Instance()->AddMoney(m_amount);
    Close();
    s_isShowing = false;
}

void OfflineEarningsPopUp::Describe(engine::ComponentType<OfflineEarningsPopUp>& type) {
    type.Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
        .Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat)
        .Field("m_symbol", &OfflineEarningsPopUp::m_symbol)
        .Operation("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed);
    DescribePopUp(type);
}
