#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// A plain on/off button for music and sound effects together: its press sets both switches of the
// audio service to the opposite of the music switch (so with music on and sound effects off, one
// press turns both off), then shows exactly one of its two pictures: m_on while music is enabled,
// m_off while it is not (also on its first frame).
// Configured fields: m_on, m_off (objects). Operation for its button: OnMusicTooglePressed.
class SoundToggleWidget : public engine::Component {
public:
    static void Describe(engine::ComponentType<SoundToggleWidget>& type);

    void UpdateVisuals();
    void OnMusicTooglePressed();

    void OnFirstFrame() override { UpdateVisuals(); }

private:
    engine::Ref<engine::SceneObject> m_on;
    engine::Ref<engine::SceneObject> m_off;
};

}  // namespace ZDGameplay
