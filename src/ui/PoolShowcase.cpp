/*
 * Moves image tokens between a pool and a row in the tray. The pool is built on the first frame,
 * each press moves at most one token, and m_out remembers the row in the order of handing out. The
 * label is rewritten after a press, from the row, the pool's queue and a running total.
 */
#include "ui/PoolShowcase.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"

namespace ZDGameplay {

void PoolShowcase::Describe(engine::ComponentType<PoolShowcase>& type) {
    type.Field("m_token", &PoolShowcase::m_token)
        .Field("m_initialSize", &PoolShowcase::m_initialSize)
        .Field("m_dynamicSize", &PoolShowcase::m_dynamicSize)
        .Field("m_idle", &PoolShowcase::m_idle)
        .Field("m_tray", &PoolShowcase::m_tray)
        .Field("m_spacing", &PoolShowcase::m_spacing)
        .Field("m_countText", &PoolShowcase::m_countText)
        .Operation("OnHandOutPressed", &PoolShowcase::OnHandOutPressed)
        .Operation("OnTakeBackPressed", &PoolShowcase::OnTakeBackPressed);
}

void PoolShowcase::OnFirstFrame() {
    // Returning here leaves m_pool null, which turns both press handlers into no-ops.
    if (!m_token || !m_idle || !m_tray) {
        engine::Log::Error("pool showcase: m_token, m_idle and m_tray must be set", &GetSceneObject());
        return;
    }
    m_pool = std::make_unique<Pool<engine::Image>>(m_dynamicSize, m_token, m_initialSize, &m_idle->GetTransform());
    ShowCounts();
}

void PoolShowcase::OnHandOutPressed() {
    if (!m_pool) return;
    engine::Image* token = m_pool->GetElement(&m_tray->GetTransform(), false);
    if (token) {
        // The size is read before the token is appended, so with a spacing of 110 the first three
        // tokens stand at 0, 110 and 220.
        if (auto* rect = token->GetComponent<engine::RectNode>())
            rect->SetAnchoredPosition({static_cast<float>(m_out.size()) * m_spacing, 0});
        m_out.emplace_back(token);
        ++m_handedOut;
    }
    ShowCounts();
}

void PoolShowcase::OnTakeBackPressed() {
    if (!m_pool || m_out.empty()) return;
    engine::Image* token = m_out.back().Get();
    // The entry goes even if its reference is empty, so it cannot block later presses. Removing
    // from the end leaves no gap in the row.
    m_out.pop_back();
    if (token) m_pool->ReturnElement(token);
    ShowCounts();
}

void PoolShowcase::ShowCounts() {
    if (engine::Text* text = m_countText.Get())
        text->SetText("Pool: " + std::to_string(OutCount()) + " out, " + std::to_string(IdleCount()) + " idle, " +
                      std::to_string(m_handedOut) + " handed out in all");
}

}  // namespace ZDGameplay
