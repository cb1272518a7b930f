#include "motion/Pattern.h"

#include "motion/PatternMovement.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

void Pattern::Describe(engine::ComponentType<Pattern>& type) {
    type.Field("m_speedMultiplier", &Pattern::m_speedMultiplier)
        .Field("m_timeOffset", &Pattern::m_timeOffset)
        .Field("m_pingpong", &Pattern::m_pingpong)
        .Field("m_playOnStart", &Pattern::m_playOnStart)
        .Operation("PlayPattern", &Pattern::PlayPattern)
        .Operation("StopPattern", &Pattern::StopPattern);
}

void Pattern::OnCreate() {
    for (PatternMovement* movement : GetSceneObject().GetComponents<PatternMovement>()) m_movements.emplace_back(movement);
    if (m_movements.empty())
        GetWorld().GetLog().Write(engine::LogLevel::Error, "Pattern: its object has no PatternMovement", &GetSceneObject());
}

void Pattern::OnFirstFrame() {
    if (m_playOnStart) Advance();
}

void Pattern::PlayPattern() { Advance(); }

void Pattern::StopPattern() {
    if (m_current < 0 || m_current >= static_cast<int>(m_movements.size())) return;
    if (PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get()) movement->Stop(false);
}

void Pattern::Step() {
    const int count = static_cast<int>(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (!m_backWards && m_current >= count) {
        if (m_pingpong) {
            m_backWards = true;
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    } else if (m_backWards && m_current < 0) {
        m_backWards = false;
        m_current = 0;
    }
}

// Steps on until a movement can take the left-over time: a negative offset tries the movement
// again with the offset one movement longer; an offset as long as the movement skips it. Each
// step either shortens the offset towards one movement's length or changes nothing (a movement of
// no time, or a gone one); a whole round of steps that changes nothing can never settle.
void Pattern::Advance() {
    if (m_movements.empty()) return;
    const int patience = 2 * static_cast<int>(m_movements.size()) + 2;
    for (int unchanged = 0; unchanged <= patience;) {
        Step();
        PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get();
        const float offset = m_timeOffset;
        const float duration = movement ? movement->Duration() : 0.0f;
        if (offset < 0) {
            m_timeOffset = offset + duration;
            m_current -= 1;
        } else if (offset >= duration) {
            m_timeOffset = offset - duration;
        } else {
            StartCurrent(*movement);
            return;
        }
        unchanged = m_timeOffset == offset ? unchanged + 1 : 0;
    }
    GetWorld().GetLog().Write(engine::LogLevel::Warning,
                              "Pattern: no movement takes the left-over time (every movement lasts no time); the pattern stops",
                              &GetSceneObject());
}

void Pattern::StartCurrent(PatternMovement& movement) {
    engine::Ref<Pattern> self(this);
    auto next = [self](float leftOver) {
        if (Pattern* pattern = self.Get()) {
            pattern->m_timeOffset = leftOver;
            pattern->Advance();
        }
    };
    if (m_backWards)
        movement.PlayBackwards(next, m_timeOffset, m_speedMultiplier);
    else
        movement.Play(next, m_timeOffset, m_speedMultiplier);
}

}  // namespace ZDGameplay
