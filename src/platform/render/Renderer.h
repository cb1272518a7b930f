#pragma once

#include <memory>
#include <vector>

#include "platform/render/MeshInstances.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SpriteShapes.h"
#include "platform/scene/EngineSystem.h"

namespace engine {

class RenderComponent;
class World;
struct CanvasDrawItem;

// The engine system that draws the World each frame, in its OnRender turn: it gathers the
// enabled render components (lines, particles, the light), the cameras and the canvases into a
// RenderFrame and hands it to its back-end. Mesh renderers' instances stay in the frame from one
// frame to the next and are patched where something changed (MeshInstances). Added once per World:
//   world.AddSystem<engine::Renderer>(world)                       headless (null back-end)
//   renderer.SetBackend(CreateRenderBackend(RenderBackendKind::OpenGL))   once a window exists
// Render components enabled before the Renderer was added are picked up by its constructor.
// Add it after the UiSystem, so that it draws the canvases as this frame's layout left them.
class Renderer final : public EngineSystem {
public:
    explicit Renderer(World& world, std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *m_backend; }

    // Ambient light and fog of the World.
    RenderSettings& Settings() { return m_settings; }

    // The frame drawn last and what the back-end reported for it. Its mesh batches are kept from
    // frame to frame: they already show what changed since (renderers destroyed at the end of
    // that frame are out of them).
    const RenderFrame& LastFrame() const { return m_builder.Frame(); }
    const RenderStats& LastStats() const { return m_stats; }
    long FramesDrawn() const { return m_framesDrawn; }

    void OnRender(World& world) override;

    // Called by RenderComponent on enable and disable.
    void Attach(RenderComponent& component);
    void Detach(RenderComponent& component);
    size_t AttachedCount() const { return m_components.size(); }

private:
    void CollectCameras(World& world);
    void CollectCanvases(World& world);
    void AddImage(const CanvasDrawItem& item);
    void AddLabel(const CanvasDrawItem& item);
    void EraseCollected(RenderComponent& component);
    void ReorderCollected(RenderComponent& component);

    World& m_world;
    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    RenderFrameBuilder m_builder;
    MeshInstances m_meshes{m_builder.Frame().batches};
    RenderStats m_stats;
    long m_framesDrawn = 0;
    // Every attached component, in the order of their render slots (a detached one's slot goes to
    // the last); the frame is drawn in this order. Those collected each frame (all but mesh
    // renderers) are also in m_collected, in the same order.
    std::vector<RenderComponent*> m_components;
    std::vector<RenderComponent*> m_collected;
    // What the frame's canvas items were made from: each canvas's layout stamp, then the version
    // of each graphic of its draw list. Stamps and versions are unique to their canvas and
    // graphic, so the same again means the same items.
    std::vector<uint64_t> m_uiMadeFrom;
    std::vector<uint64_t> m_uiSeen;
    SpriteShapes m_sprites;
};

}  // namespace engine
