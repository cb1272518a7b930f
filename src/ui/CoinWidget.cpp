/*
 * Feeds the bank's balance into the shared counting: the first frame shows the current amount at
 * once, and later change events animate towards the new one.
 */
#include "ui/CoinWidget.h"

#include "progression/SimpleBank.h"

namespace ZDGameplay {

void CoinWidget::OnFirstFrame() {
    SimpleBank::MoneyValueChanged.Subscribe(this, &CoinWidget::HandleMoneyEarned);
    SetValue(SimpleBank::Instance()->Money(), false);
    StartCounting();
    // Still in time after StartCounting, because the shown number equals the target and the
    // routine has nothing to divide yet.
    if (m_valueInterpSpeed < 1) m_valueInterpSpeed = 1;
}

// The event is static and can outlive the widget, so the handler must be removed here.
void CoinWidget::OnDestroyed() { SimpleBank::MoneyValueChanged.Unsubscribe(this, &CoinWidget::HandleMoneyEarned); }

void CoinWidget::ShowValue() {
    if (engine::Text* text = m_currentMoney.Get()) text->SetText(m_currencyPrefix + std::to_string(m_followValue) + m_currencySuffix);
}

void CoinWidget::Describe(engine::ComponentType<CoinWidget>& type) {
    type.Field("m_currentMoney", &CoinWidget::m_currentMoney)
        .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
        .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix);
    DescribeCounting(type);
}

}  // namespace ZDGameplay
