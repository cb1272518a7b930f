/*
 * Holds the coin amount in memory and writes it through to Zandrel on every change. AddMoney,
 * OverrideMoney and Purchase set m_money first and then call StoreAndAnnounce, which saves and
 * sends whatever that field holds.
 */
#include "progression/SimpleBank.h"

#include "core/Zandrel.h"
#include "progression/EconomyReport.h"

namespace ZDGameplay {

void SimpleBank::Init() {
    m_money = ZDCore::Zandrel::GetLong(MONEY_KEY, 0);
    EconomyReport::AddBankSection(GetWorld());
    SendMoneyValueChanged(m_money);
}

void SimpleBank::AddMoney(int64_t money) {
    // Wraps around instead of the undefined signed overflow; nothing bounds the amount.
    m_money = static_cast<int64_t>(static_cast<uint64_t>(m_money) + static_cast<uint64_t>(money));
    StoreAndAnnounce();
}

void SimpleBank::OverrideMoney(int64_t money) {
    m_money = money;
    StoreAndAnnounce();
}

bool SimpleBank::Purchase(int64_t cost) {
    // An equal amount is enough: 50 coins pay a cost of 50 and leave 0.
    if (m_money < cost) return false;
    m_money = static_cast<int64_t>(static_cast<uint64_t>(m_money) - static_cast<uint64_t>(cost));
    StoreAndAnnounce();
    return true;
}

void SimpleBank::StoreAndAnnounce() {
    ZDCore::Zandrel::SetLong(MONEY_KEY, m_money);
    SendMoneyValueChanged(m_money);
}

}  // namespace ZDGameplay
