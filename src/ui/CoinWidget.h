#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "ui/CountingWidget.h"

namespace ZDGameplay {

// Shows the bank's coins: prefix, plain digits (no grouping), suffix, counting towards every new
// amount (see CountingWidget).
//
// On its first frame it reads SimpleBank's Money, starts counting and listens to
// MoneyValueChanged until it is destroyed. Configured fields: m_currentMoney (the text),
// m_currencySuffix, m_currencyPrefix, and the counting ones: m_valueInterpSpeed (4; raised to at
// least 1 on the first frame), m_valueDelay (0.03 s).
class CoinWidget : public CountingWidget {
public:
    void HandleMoneyEarned(int64_t money) { SetValue(money, true); }

    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<CoinWidget>& type);

private:
    void ShowValue() override;

    engine::Ref<engine::Text> m_currentMoney;
    std::string m_currencySuffix;
    std::string m_currencyPrefix;
};

}  // namespace ZDGameplay
