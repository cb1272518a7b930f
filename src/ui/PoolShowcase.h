#pragma once

#include <memory>
#include <vector>

#include "motion/Pool.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ZDGameplay {

// The showcase's pool: copies of a token template handed out into a tray and taken back, the
// last one first. Configured fields: m_token (a template whose root has an Image), m_initialSize,
// m_dynamicSize, m_idle (where idle copies wait), m_tray (where copies go when handed out, side by
// side m_spacing apart), m_countText. Press handlers: OnHandOutPressed, OnTakeBackPressed.
class PoolShowcase : public engine::Component {
public:
    static void Describe(engine::ComponentType<PoolShowcase>& type);

    void OnHandOutPressed();
    void OnTakeBackPressed();

    int OutCount() const { return static_cast<int>(m_out.size()); }
    int IdleCount() const { return m_pool ? static_cast<int>(m_pool->QueuedCount()) : 0; }

    void OnFirstFrame() override;

private:
    void ShowCounts();

    engine::TemplateRef m_token;
    int m_initialSize = 3;
    bool m_dynamicSize = true;
    engine::Ref<engine::SceneObject> m_idle;
    engine::Ref<engine::SceneObject> m_tray;
    float m_spacing = 110;
    engine::Ref<engine::Text> m_countText;

    std::unique_ptr<Pool<engine::Image>> m_pool;
    std::vector<engine::Ref<engine::Image>> m_out;
    int m_handedOut = 0;
};

}  // namespace ZDGameplay
