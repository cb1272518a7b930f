/*
 * Keeps the list of enabled canvases and runs their layout and pointer routing in each frame.
 * OnInput lays out first and routes second, so that hits are tested against current rectangles.
 * Canvases filters and sorts the list anew on each call, and layout, routing and the scene claim
 * all go through it.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/ScenePointerSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace engine {

UiSystem::~UiSystem() {
    // During the World's own teardown its systems are no longer found, and none is called again.
    if (!m_world || !m_claimId) return;
    if (ScenePointerSystem* scene = m_world->GetSystem<ScenePointerSystem>()) scene->RemoveClaim(m_claimId);
}

UiSystem* UiSystem::Find(World& world) { return world.GetSystem<UiSystem>(); }

void UiSystem::ClaimScenePointer(World& world) {
    // A zero id means no claim yet. While no ScenePointerSystem is found it stays zero, so the
    // next OnInput tries again.
    if (m_claimId) return;
    ScenePointerSystem* scene = world.GetSystem<ScenePointerSystem>();
    if (!scene) return;
    m_world = &world;
    // The callback holds this, so the destructor has to remove it before the system is gone.
    m_claimId = scene->AddClaim([this](Vector2 position) {
        return m_events.PressBeganOverUi() || UiEventSystem::Raycast(Canvases(), position) != nullptr;
    });
}

void UiSystem::OnInput(World& world) {
    ClaimScenePointer(world);
    LayOutAll();
    m_events.Process(world, Canvases());
}

void UiSystem::OnRender(World&) { LayOutAll(); }

void UiSystem::LayOutAll() {
    for (Canvas* canvas : Canvases()) canvas->UpdateLayout();
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<const Entry*> live;
    for (const Entry& e : m_canvases) {
        Canvas* c = e.canvas.Get();
        if (c && !c->IsDestroyRequested() && c->IsActiveAndEnabled() && c->IsRootCanvas()) live.push_back(&e);
    }
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        bool aOverlay = a->canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        bool bOverlay = b->canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        // The render mode outweighs the sorting order: a camera canvas of order 10 still comes
        // before, and so behind, an overlay canvas of order 0.
        if (aOverlay != bOverlay) return bOverlay;
        if (a->canvas->SortingOrder() != b->canvas->SortingOrder()) return a->canvas->SortingOrder() < b->canvas->SortingOrder();
        return a->sequence < b->sequence;
    });
    std::vector<Canvas*> out;
    for (const Entry* e : live) out.push_back(e->canvas.Get());
    return out;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents a double entry and gives a canvas enabled again a new sequence
    // number, placing it in front of its equals.
    RemoveCanvas(canvas);
    m_canvases.push_back({Ref<Canvas>(&canvas), m_nextSequence++});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Entry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

}  // namespace engine
