/*
 * Ties one upgrade's display to the bank and the upgrade manager. UpdateUI is the centre: the
 * first frame, each coin change and a completed purchase run it, and it caches the cost in
 * m_upgradeCost. OnPressed charges that cached cost, and ShowsHint and PlayRestingState compare
 * the coins with it, so it has to be refreshed whenever the level changes. The stored counters are
 * written before UpdateUI runs, because the hint arrow is decided from them there.
 */
#include "progression/UpgradeButton.h"

#include "core/Audio/AudioAccess.h"
#include "core/Audio/AudioSoundList.h"
#include "core/Umbrella.h"
#include "core/Zandrel.h"
#include "platform/scene/World.h"
#include "platform/text/CompositeFormat.h"
#include "progression/SimpleBank.h"
#include "progression/UpgradeManager.h"

namespace ZDGameplay {

void UpgradeButton::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<CostType>("UpgradeButton.CostType", {{"MONEY", CostType::MONEY}});
    registry.Register<UpgradeButton>("UpgradeButton");
}

void UpgradeButton::OnCreate() {
    // Subscribed at creation rather than on the first frame, so a coin change between the two is
    // not missed.
    SimpleBank::MoneyValueChanged.Subscribe(this, &UpgradeButton::SimpleBank_MoneyValueChanged);
    const std::string& name = UpgradeManager::Instance()->GetName(m_type);
    if (engine::Text* text = m_name.Get()) text->SetText(name);
}

void UpgradeButton::OnDestroyed() {
    // The event is static and can outlive the button; a subscription left behind would call into a
    // destroyed object.
    SimpleBank::MoneyValueChanged.Unsubscribe(this, &UpgradeButton::SimpleBank_MoneyValueChanged);
}

void UpgradeButton::SimpleBank_MoneyValueChanged(int64_t /*money*/) { UpdateUI(); }

void UpgradeButton::OnFirstFrame() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // The layout group lists the upgrades in their assets' order.
    int order = upgrades->GetOrder(m_type);
    // A negative order leaves the button where the scene placed it.
    if (order >= 0) GetTransform().SetSiblingIndex(order);
    // Counted before UpdateUI so that this sighting is included: with a threshold of 3 and 2
    // stored, the count becomes 3 and the arrow shows at once.
    if (SimpleBank::Instance()->Money() >= upgrades->GetCost(m_type, upgrades->GetLevel(m_type)))
        ZDCore::Zandrel::IncrementAndSetInt(AFFORD_COUNT_KEY, m_type, 1);
    UpdateUI();
}

bool UpgradeButton::IsAtLevelCap() const { return UpgradeManager::Instance()->IsAtLevelCap(m_type); }

void UpgradeButton::UpdateUI() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    int level = upgrades->GetLevel(m_type);
    // Assigned before ShowsHint is called below, which compares the coins with this field and
    // would otherwise judge by the previous level's cost.
    m_upgradeCost = upgrades->GetCost(m_type, level);
    if (engine::Text* text = m_cost.Get())
        text->SetText(upgrades->GetCostFormatted(m_type, level, m_costValueFormat.empty() ? DEFAULT_COST_FORMAT : m_costValueFormat));
    if (engine::Text* text = m_value.Get()) text->SetText(upgrades->GetValueFormatted(m_type, level));
    // Levels count from 0 internally, so level 0 is shown as "Level 1".
    if (engine::Text* text = m_level.Get()) text->SetText(engine::CompositeFormat::Format(m_levelString, {int64_t{level} + 1}));
    if (engine::SceneObject* arrow = m_FTUEUpgradeArrow.Get()) arrow->SetActive(ShowsHint());
    // The cap is settled before the coins are looked at; otherwise a player with enough money
    // would see a pressable button on a finished upgrade.
    if (upgrades->IsAtLevelCap(m_type)) {
        SetInteractable(false);
        Play(ANIM_MAX);
        return;
    }
    if (m_costType == CostType::MONEY) {
        bool affordable = SimpleBank::Instance()->Money() >= m_upgradeCost;
        SetInteractable(affordable);
        Play(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
    }
}

bool UpgradeButton::ShowsHint() const {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades->IsAtLevelCap(m_type) || SimpleBank::Instance()->Money() < m_upgradeCost) return false;
    // A missing entry reads as never bought, so the arrow shows as soon as the upgrade is
    // affordable, whatever the threshold.
    if (!ZDCore::Zandrel::GetBool(PURCHASED_KEY, false, m_type)) return true;
    int threshold = upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
    // For an upgrade bought before, a threshold of 3 hides the arrow at counts 0 to 2 and shows it
    // from 3; a threshold of 0 shows it whenever the upgrade is affordable.
    return threshold != -1 && ZDCore::Zandrel::GetInt(AFFORD_COUNT_KEY, 0, m_type) >= threshold;
}

void UpgradeButton::OnPressed() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // Nothing is charged at the cap; the coin change of a purchase updates the display at once.
    if (upgrades->IsAtLevelCap(m_type) || !SimpleBank::Instance()->Purchase(m_upgradeCost)) {
        SetInteractable(false);
        return;
    }
    ZDCore::Umbrella::AudioAccess& audio = ZDCore::Umbrella::Instance().Audio();
    if (auto list = audio.GetAudioSoundList())
        audio.PlayOneShotSFX(list->UpgradeButton, 1.0f, ZDCore::Umbrella::AudioAccess::CHANNEL_SFX, 1.0f);
    ZDCore::Zandrel::SetInt(AFFORD_COUNT_KEY, 0, m_type);
    ShowPressEffect();
    // The coins are already gone here, and the update caused by Purchase still showed the old
    // level. With 500 coins, a cost of 300 and a next cost of 400, that update compared 200 with
    // 300; the UpdateUI below compares 200 with 400.
    upgrades->Upgrade(m_type, false);
    ZDCore::Zandrel::SetInt(UNAFFORD_COUNT_KEY, 0, m_type);
    // Has to be stored before UpdateUI, or the arrow would still treat the upgrade as never
    // bought.
    if (!ZDCore::Zandrel::GetBool(PURCHASED_KEY, false, m_type)) ZDCore::Zandrel::SetBool(PURCHASED_KEY, true, m_type);
    UpdateUI();
    if (!HasAnimations()) return;
    if (upgrades->IsAtLevelCap(m_type)) {
        SetInteractable(false);
        Play(ANIM_MAX);
    } else {
        PlayRestingState();
    }
}

void UpgradeButton::ShowPressEffect() {
    if (m_onPressVFX.Empty()) return;
    engine::World& world = GetWorld();
    engine::SceneObject& effect = world.Instantiate(m_onPressVFX, &GetTransform());
    effect.SetActive(true);
    // The removal is scheduled at once, so no reference to the effect is kept, and a quick second
    // press simply adds another copy with its own delay.
    world.Destroy(effect, VFX_PRESS_SPAWN_TIME);
}

void UpgradeButton::PlayPressAnim() {
    ZDCore::UI::UIAnimator* animator = m_uiAnimator.Get();
    if (!animator) return;
    // The animation may end after the button is destroyed, so the callback holds a Ref and checks
    // it instead of capturing this. The resting state is chosen when the animation ends, from the
    // coins held then.
    engine::Ref<UpgradeButton> self(this);
    animator->PlayAnimation(ANIM_PRESS, [self] {
        if (UpgradeButton* button = self.Get()) button->PlayRestingState();
    });
}

void UpgradeButton::PlayRestingState() {
    Play(SimpleBank::Instance()->Money() < m_upgradeCost ? ANIM_DISABLED : ANIM_DEFAULT);
}

void UpgradeButton::Play(const char* state) {
    // A button without an animator skips the animation, so callers need no check of their own.
    if (ZDCore::UI::UIAnimator* animator = m_uiAnimator.Get()) animator->PlayAnimation(state);
}

void UpgradeButton::SetInteractable(bool interactable) {
    if (engine::Button* button = m_button.Get()) button->SetInteractable(interactable);
}

void UpgradeButton::Describe(engine::ComponentType<UpgradeButton>& type) {
    type.Field("m_levelString", &UpgradeButton::m_levelString)
        .Field("m_level", &UpgradeButton::m_level)
        .Field("m_cost", &UpgradeButton::m_cost)
        .Field("m_name", &UpgradeButton::m_name)
        .Field("m_button", &UpgradeButton::m_button)
        .Field("m_type", &UpgradeButton::m_type)
        .Field("m_value", &UpgradeButton::m_value)
        .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
        .Field("m_uiAnimator", &UpgradeButton::m_uiAnimator)
        .Field("m_onPressVFX", &UpgradeButton::m_onPressVFX)
        .Field("m_costValueFormat", &UpgradeButton::m_costValueFormat)
        .Field("m_costType", &UpgradeButton::m_costType)
        .Operation("OnPressed", &UpgradeButton::OnPressed)
        .Operation("PlayPressAnim", &UpgradeButton::PlayPressAnim)
        .Operation("OnReEnable", &UpgradeButton::OnReEnable);
}

}  // namespace ZDGameplay
