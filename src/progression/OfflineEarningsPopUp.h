#pragma once

#include <cstdint>
#include <string>

#include "core/UI/PopUpBase.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

// The pop-up that offers the coins earned while away (template PREFAB_NAME), shown by the upgrade
// manager's offline-earnings check. Its continue button (OnContinueButtonPressed) pays the coins
// into the bank, resets the time stamp and closes it.
//
// Configured fields: m_amountUI (the amount's text), m_earnedAmountFormat (numeric format of the
// amount, "#,##0"), m_symbol (written before the amount, "$").
//
// IsShowing answers whether a pop-up of this kind is on screen: set when one is created, cleared
// when it is collected or destroyed. Main thread only.
class OfflineEarningsPopUp : public ZDCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/OfflineEarningsPopUp";

    static bool IsShowing() { return s_isShowing; }

    // Fixes the amount for `time` seconds away at `earningsPerMinute` coins a minute: whole
    // minutes times the rate rounded to a whole number with halves to even (2.5 pays 2 a minute),
    // held within the 32-bit range; then shows it.
    void Configure(int time, float earningsPerMinute);
    // Pays the amount (once, however often it is pressed), resets the time stamp, closes.
    void OnContinueButtonPressed();

    int Amount() const { return m_amount; }
    // What the amount's text shows ("" without one).
    std::string AmountText() const { return m_amountUI ? m_amountUI->GetText() : std::string(); }

    void OnCreate() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<OfflineEarningsPopUp>& type);

private:
    engine::Ref<engine::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    static inline bool s_isShowing = false;
    int m_amount = 0;
    std::string m_symbol = "$";
    bool m_collected = false;
};
