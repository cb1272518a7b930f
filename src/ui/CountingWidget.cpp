/*
 * Keeps the target and the shown number apart: SetValue moves the target and a looping routine
 * closes the gap.
 */
#include "ui/CountingWidget.h"

#include "ui/CountingSteps.h"

namespace ZDGameplay {

void CountingWidget::SetValue(int64_t newValue, bool animate) {
    // With 40 shown on the way to 100, an animated 150 jumps to 100 and counts on from there.
    if (!animate) m_followValue = newValue;
    else if (newValue != m_value) m_followValue = m_value;
    m_value = newValue;
    ShowValue();
}

void CountingWidget::OnEnable() {
    // Hiding the object stopped the routine.
    if (m_counts) StartCounting();
}

void CountingWidget::StartCounting() {
    m_counts = true;
    // Keeps two loops from stepping the same number.
    StopRoutine(m_counting);
    m_counting = StartRoutine(Count());
}

engine::Routine CountingWidget::Count() {
    for (;;) {
        if (m_followValue != m_value) {
            m_followValue = CountingSteps::Next(m_followValue, m_value, m_valueInterpSpeed);
            ShowValue();
        }
        // Waits even when nothing changed; without that the loop would never yield.
        co_await engine::WaitForSeconds{m_valueDelay};
    }
}

}  // namespace ZDGameplay
