#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// Base of the widgets that show a whole number and count towards each new value instead of
// jumping (the coin and resource counters): every m_valueDelay seconds of game time the number
// shown (m_followValue) moves a 1/m_valueInterpSpeed of the remaining way to the target
// (m_value), at least by one. The counting routine runs from StartCounting for the widget's whole
// life, and again whenever its object is shown after being hidden.
class CountingWidget : public engine::Component {
public:
    // The target becomes `newValue`. Without `animate` the number shown jumps there; with it, a
    // new target first cuts a count still under way short (the number jumps to the old target)
    // and counting starts from there. The text shows the number at once.
    void SetValue(int64_t newValue, bool animate);

    int64_t Value() const { return m_value; }
    int64_t FollowValue() const { return m_followValue; }

    void OnEnable() override;

protected:
    // Writes the number shown into the widget's text.
    virtual void ShowValue() = 0;
    void StartCounting();

    template <class T>
    static void DescribeCounting(engine::ComponentType<T>& type) {
        type.Field("m_valueInterpSpeed", &CountingWidget::m_valueInterpSpeed)
            .Field("m_valueDelay", &CountingWidget::m_valueDelay)
            .Field("m_moneyToAdd", &CountingWidget::m_moneyToAdd);
    }

    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    uint64_t m_moneyToAdd = 0;  // carried, not used
    int64_t m_value = 0;
    int64_t m_followValue = 0;

private:
    engine::Routine Count();

    bool m_counts = false;
    engine::RoutineId m_counting = 0;
};

}  // namespace ZDGameplay
