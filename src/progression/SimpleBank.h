#pragma once

#include <cstdint>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// The player's coins: one signed 64-bit amount, kept in the store (through Zandrel, key
// "simple_bank_money", a long: exact beyond 2^53) and announced through MoneyValueChanged after
// every change, with the new amount, once the store holds it (it reaches the device with the
// store's flush at the end of the frame).
//
// Init (the singleton's first use) loads the amount and announces it, so widgets already listening
// receive it and later ones read Money; a stored amount that cannot be read is reported and set
// aside, and reads as 0. No bound is set: adding a negative amount can make the bank negative, and
// so does a negative cost in Purchase; sums stop at the ends of the 64-bit range. A failed
// Purchase changes, stores and announces nothing. Needs the store (the start-up sequence). Main
// thread only.
class SimpleBank : public ZDCore::Utils::MonoSingleton<SimpleBank> {
public:
    using LongDelegate = ZDCore::Events::Event<int64_t>;

    static constexpr const char* MONEY_KEY = "simple_bank_money";

    static inline LongDelegate MoneyValueChanged;

    int64_t Money() const { return m_money; }

    void Init() override;
    void AddMoney(int64_t money);
    void OverrideMoney(int64_t money);
    // Pays `cost` when the amount covers it (signed comparison); false and nothing done otherwise.
    bool Purchase(int64_t cost);
    bool CanAfford(int64_t cost) const { return m_money >= cost; }

    static void SendMoneyValueChanged(int64_t newValue) { MoneyValueChanged.Invoke(newValue); }

    static void Describe(engine::ComponentType<SimpleBank>&) {}

private:
    void StoreAndAnnounce();

    int64_t m_money = 0;
};

}  // namespace ZDGameplay
