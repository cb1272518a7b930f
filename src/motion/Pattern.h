#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

class PatternMovement;

// Chains every PatternMovement of its object into one sequence, in component order: when a
// movement ends, the next one starts in the same frame with the time the last one overshot its
// end already spent, so no time is lost between them. A left-over time longer than the next
// movement skips it, without applying anything. With m_pingpong the sequence runs back in reverse
// at its end (each end movement then runs twice in a row: 0, 1, ..., last, last reversed, ...,
// 0 reversed, 0, 1, ...); without it the sequence starts over.
//
// Configured fields:
//   m_speedMultiplier  factor on the frame time of every movement
//   m_timeOffset       start offset into the sequence, in seconds
//   m_pingpong         run back in reverse at the end
//   m_playOnStart      start on its first frame (default true)
// Operations callable by name: PlayPattern (the next movement starts at once, the current one goes
// on running), StopPattern (the current movement stops where it is).
// A pattern without movements is reported when created; one whose movements all last no time has
// nothing to settle on: it is reported and stops.
class Pattern : public engine::Component {
public:
    static void Describe(engine::ComponentType<Pattern>& type);

    void PlayPattern();
    void StopPattern();

    // Index of the current movement (-1 before the first) and the direction of the sequence.
    int Current() const { return m_current; }
    bool RunsBackwards() const { return m_backWards; }
    const std::vector<engine::Ref<PatternMovement>>& Movements() const { return m_movements; }

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void Advance();
    void Step();
    void StartCurrent(PatternMovement& movement);

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1;
    float m_timeOffset = 0;
    bool m_pingpong = false;
    bool m_playOnStart = true;
};

}  // namespace ZDGameplay
