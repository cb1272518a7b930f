#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

// The experience bar: the fill of m_progressImage is the progress within the level, and the two
// labels name the current and the next level ("Lv 3", "Lv 4": prefix, level number, suffix, with
// a space between each). The bar rises towards a new progress in steps (a 1/m_valueInterpSpeed of
// the way, at least m_stepValue, every m_valueDelay seconds of game time) and falls at once; a
// level-up sets the labels and the bar up afresh.
//
// When created it reads the ExperienceManager and listens to XPChanged and LevelUp until it is
// destroyed. Configured fields: m_levelText, m_nextLevelText (optional), m_progressImage,
// m_suffix, m_prefix, m_valueInterpSpeed (4; a smaller one than 1 is logged and counts as 1),
// m_valueDelay (0.03 s), m_stepValue (0.02).
class ExperienceWidget : public engine::Component {
public:
    // Labels for the manager's level, bar at its progress, without counting.
    void Init();
    // The target fill becomes `newValue` (see CountingWidget::SetValue, with an approximate
    // comparison); the image shows the fill at once.
    void SetValue(float newValue, bool animate);
    void HandleXPChanged(float normalizedValue) { SetValue(normalizedValue, true); }
    void HandleLevelUp(int level, int reward);

    float Value() const { return m_value; }
    float FollowValue() const { return m_followValue; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroyed() override;
    static void Describe(engine::ComponentType<ExperienceWidget>& type);

private:
    engine::Routine Count();
    void StartCounting();
    void ShowFill();
    std::string Label(int levelNumber) const;

    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_nextLevelText;
    engine::Ref<engine::Image> m_progressImage;
    std::string m_suffix;
    std::string m_prefix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    bool m_started = false;  // carried, not used
    float m_value = 0;
    float m_followValue = 0;

    bool m_counts = false;
    engine::RoutineId m_counting = 0;
};

}  // namespace ZDGameplay
