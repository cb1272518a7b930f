#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

class Canvas;

// The canvas UI's turn in the frame. Add it to the World before any canvas is enabled
// (world.AddSystem<UiSystem>()); enabled root canvases join it by themselves.
//   OnInput   every canvas's layout pass, then pointer routing (UiEventSystem), before the
//             scene's pointer routing looks at ClaimsPointer()
//   OnRender  the layout pass again, so that draw lists show this frame's animations and code
// A renderer draws Canvases() in order, each canvas's DrawList() in order.
class UiSystem final : public EngineSystem {
public:
    void OnInput(World& world) override;
    void OnRender(World& world) override;

    // Enabled root canvases on active objects, back to front: ScreenSpaceCamera canvases, then
    // ScreenSpaceOverlay ones; within a mode by sorting order, then in the order they were enabled.
    std::vector<Canvas*> Canvases() const;
    void LayOutAll();

    UiEventSystem& Events() { return m_events; }
    const UiEventSystem& Events() const { return m_events; }

    // Called by Canvas when it is enabled / disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Entry {
        Ref<Canvas> canvas;
        uint64_t sequence;
    };
    std::vector<Entry> m_canvases;
    uint64_t m_nextSequence = 0;
    UiEventSystem m_events;
};

}  // namespace engine
