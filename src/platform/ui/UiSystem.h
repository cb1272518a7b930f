#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TransformWatch.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

class Canvas;

// The canvas UI's turn in the frame. Add it to the World before any canvas is enabled and before
// the ScenePointerSystem (world.AddSystem<UiSystem>()); enabled root canvases join it by themselves.
//   OnInput   every canvas's layout pass, then pointer routing (UiEventSystem)
//   OnRender  the layout pass again, so that draw lists show this frame's animations and code
// A layout pass runs only when something it depends on changed since the last one: a UI
// element's transform (each RectNode watches its own, so animations and tweens count), an
// element's RectNode, graphic or layout group being enabled, disabled, changed or destroyed, the
// children of an element, a canvas's screen area or scale. A pass that itself moved elements is
// followed by one more, as two passes in a row always ran; one that moved nothing leaves the
// layout as it is until the next change.
// A renderer draws Canvases() in order, each canvas's DrawList() in order.
//
// UI before the scene: at its first OnInput the system adds a claim to the World's
// ScenePointerSystem, so that the scene sees the pointer over nothing where a raycast target of a
// canvas is, and for the whole of a press that began on the UI. Added after the
// ScenePointerSystem, the claim answers with the previous frame's layout.
class UiSystem final : public EngineSystem {
public:
    ~UiSystem() override;

    // The World's UiSystem, or nullptr.
    static UiSystem* Find(World& world);

    void OnInput(World& world) override;
    void OnRender(World& world) override;

    // Enabled root canvases on active objects, back to front: ScreenSpaceCamera canvases, then
    // ScreenSpaceOverlay ones; within a mode by sorting order, then in the order they were enabled.
    // Valid until the next call.
    const std::vector<Canvas*>& Canvases() const;
    // The layout pass of every canvas, when something changed since the last one (see above).
    void LayOutAll();
    // Something the canvases' layout depends on changed; the next pass runs.
    void LayoutChanged() { m_layoutDirty = true; }
    // Where RectNodes watch their transforms.
    TransformChanges& LayoutMoves() { return m_moved; }

    UiEventSystem& Events() { return m_events; }
    const UiEventSystem& Events() const { return m_events; }

    // Called by Canvas when it is enabled / disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void ClaimScenePointer(World& world);

    struct Entry {
        Ref<Canvas> canvas;
        uint64_t sequence;
    };
    // What the order of the canvases depends on, as it stood when it was last sorted.
    struct Sorted {
        const Entry* entry;
        Canvas* canvas;
        bool overlay;
        int order;
    };
    bool StillSorted() const;

    std::vector<Entry> m_canvases;
    mutable std::vector<Sorted> m_sorted;
    mutable std::vector<const Entry*> m_live;
    mutable std::vector<Canvas*> m_sortedCanvases;
    TransformChanges m_moved;
    std::vector<TransformWatch*> m_movedTaken;
    bool m_layoutDirty = true;
    uint64_t m_nextSequence = 0;
    UiEventSystem m_events;
    World* m_world = nullptr;  // where the scene pointer claim was added
    int m_claimId = 0;
};

}  // namespace engine
