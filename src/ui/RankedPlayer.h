#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// A ranked participant, the person playing or a bot: registers itself in the shared Ranking when
// created and leaves it when destroyed. Point changes ask the ranking for a re-sort (done once,
// after the frame's other work); names and resets do not.
// Configured fields: m_points, m_name, m_isLocalPlayer.
class RankedPlayer : public engine::Component {
public:
    // A participant does nothing per frame; the ranking sorts for all of them.
    RankedPlayer() { SetReceivesFrameCalls(false); }
    static void Describe(engine::ComponentType<RankedPlayer>& type);

    const std::string& Name() const { return m_name; }
    int Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    // Sets the local flag, points 0 and the name; no re-sort.
    void Init(const std::string& name, bool isLocalPlayer);
    void ChangeName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void AddPoints(int points);
    void SetPoints(int points);
    // Points 0; no re-sort.
    void Reset() { m_points = 0; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    int m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

}  // namespace ZDGameplay
