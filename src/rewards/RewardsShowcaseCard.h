#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZDGameplay {

// One cosmetic on the showcase's rewards page: its picture and name, where it stands in the unlock
// store, and its fill on the reward track.
// Configured fields: m_picture, m_frame (Images), m_name, m_state, m_percent (Texts), m_bar (a
// filled Image), m_progress (the bar and percentage, hidden once the item is owned), and the frame
// colours m_equippedColour, m_unlockedColour, m_lockedColour.
class RewardsShowcaseCard : public engine::Component {
public:
    enum class State { Locked, Skipped, Unlocked, Equipped };

    static void Describe(engine::ComponentType<RewardsShowcaseCard>& type);

    // `fill` in percent.
    void Show(const CosmeticData& cosmetic, State state, float fill);

    static const char* StateName(State state);

private:
    engine::Ref<engine::Image> m_picture;
    engine::Ref<engine::Image> m_frame;
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::Text> m_state;
    engine::Ref<engine::Text> m_percent;
    engine::Ref<engine::Image> m_bar;
    engine::Ref<engine::SceneObject> m_progress;
    engine::Color m_equippedColour{0.91f, 0.45f, 0.16f, 1};
    engine::Color m_unlockedColour{0.27f, 0.62f, 0.35f, 1};
    engine::Color m_lockedColour{0.35f, 0.37f, 0.45f, 1};
};

}  // namespace ZDGameplay
