#include "progression/SimpleBank.h"

#include "core/Zandrel.h"
#include "progression/EconomyReport.h"
#include "progression/MathHelper.h"

namespace ZDGameplay {

void SimpleBank::Init() {
    m_money = ZDCore::Zandrel::GetLong(MONEY_KEY, 0);
    EconomyReport::AddBankSection(GetWorld());
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(int64_t money) {
    // Any sign; the amount stops at the ends of the 64-bit range instead of overflowing.
    m_money = MathHelper::SaturatingAdd(m_money, money);
    StoreAndAnnounce();
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    StoreAndAnnounce();
}

bool SimpleBank::Purchase(int64_t cost) {
    if (m_money < cost) return false;
    m_money = MathHelper::SaturatingSubtract(m_money, cost);  // a negative cost raises the amount
    StoreAndAnnounce();
    return true;
}

void SimpleBank::StoreAndAnnounce() {
    ZDCore::Zandrel::SetLong(MONEY_KEY, m_money);
    SendMoneyValueChanged(m_money);
}

}  // namespace ZDGameplay
