#pragma once

#include <cstdint>
#include <string>

#include "core/UI/UIAnimator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

// The control that sells one registered upgrade (m_type) for coins. It shows the upgrade's name,
// level ("Level {0}" with the level shown to the player, L + 1), cost (m_costValueFormat, "#,##0"
// when empty, in the upgrade's cost format) and value; it is pressable only when the bank can pay,
// and plays "Default", "Disabled" or "Max" (at a visible cap) through its UI animator.
//
// The hint arrow draws the eye to an affordable upgrade: it shows when the upgrade is not at its
// cap, the bank can pay, and either it was never bought or its button has been seen affordable at
// least T times since the last purchase (T = the asset's attemptsWhilstAvailableBeforeUpgradeHint;
// -1 switches that second rule off). Counters in the store, with m_type as sub-key (shared by every
// button of that upgrade): "upgrade_afford_cost" (affordable sightings: +1 on each first frame
// when affordable, 0 on purchase), "upgrade_purchased" (bought once), "upgrade_unafford_cost"
// (0 on purchase).
//
// A press (OnPressed) at the cap or without the coins only makes the button unpressable. Otherwise
// it charges the bank, plays UpgradeButton, shows m_onPressVFX under the button for a second,
// raises the upgrade a level and shows it. The display follows every coin change from creation to
// destruction. An m_type that is not registered when the button is created throws
// std::out_of_range. Main thread only.
class UpgradeButton : public engine::Component {
public:
    enum class CostType { MONEY = 0 };

    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;
    static constexpr const char* AFFORD_COUNT_KEY = "upgrade_afford_cost";
    static constexpr const char* PURCHASED_KEY = "upgrade_purchased";
    static constexpr const char* UNAFFORD_COUNT_KEY = "upgrade_unafford_cost";
    static constexpr const char* DEFAULT_COST_FORMAT = "#,##0";

    static void Register(engine::TypeRegistry& registry);

    void OnPressed();
    // Plays "Press", then the resting state ("Disabled" without the coins, else "Default").
    void PlayPressAnim();
    void OnReEnable() { UpdateUI(); }
    // The display update; also run on every change of the coin amount.
    void UpdateUI();
    bool IsAtLevelCap() const;
    bool HasAnimations() const { return static_cast<bool>(m_uiAnimator); }
    const std::string& Type() const { return m_type; }
    int64_t UpgradeCostShown() const { return m_upgradeCost; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<UpgradeButton>& type);

private:
    void SimpleBank_MoneyValueChanged(int64_t money);
    bool ShowsHint() const;
    void PlayRestingState();
    void Play(const char* state);
    void SetInteractable(bool interactable);
    void ShowPressEffect();

    std::string m_levelString = "Level {0}";
    engine::Ref<engine::Text> m_level;
    engine::Ref<engine::Text> m_cost;
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::Button> m_button;
    std::string m_type;
    engine::Ref<engine::Text> m_value;
    engine::Ref<engine::SceneObject> m_FTUEUpgradeArrow;
    engine::Ref<ZDCore::UI::UIAnimator> m_uiAnimator;
    engine::TemplateRef m_onPressVFX;
    std::string m_costValueFormat;
    int64_t m_upgradeCost = 0;
    CostType m_costType = CostType::MONEY;
};

}  // namespace ZDGameplay
