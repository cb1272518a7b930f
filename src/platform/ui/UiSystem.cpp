/*
 * Keeps the list of canvases, lays them out when something changed, and feeds them in drawing
 * order to the pointer routing. Each frame stage goes through LayOutAll, which does nothing unless
 * a layout request, a moved transform or a changed canvas area calls for it. Canvases() caches its
 * sorted list and rebuilds it only when StillSorted finds a difference.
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
    // The claim's callback captures this, so it must not outlive the system.
    if (ScenePointerSystem* scene = m_world->GetSystem<ScenePointerSystem>()) scene->RemoveClaim(m_claimId);
}

UiSystem* UiSystem::Find(World& world) { return world.GetSystem<UiSystem>(); }

void UiSystem::ClaimScenePointer(World& world) {
    // Called on every input stage: a zero id means no claim yet, so it tries again until the
    // scene's pointer system exists.
    if (m_claimId) return;
    ScenePointerSystem* scene = world.GetSystem<ScenePointerSystem>();
    if (!scene) return;
    m_world = &world;
    m_claimId = scene->AddClaim([this](Vector2 position) {
        // A press that began on the UI keeps the claim even after the pointer has slid off it.
        return m_events.PressBeganOverUi() || UiEventSystem::Raycast(Canvases(), position) != nullptr;
    });
}

void UiSystem::OnInput(World& world) {
    ClaimScenePointer(world);
    // Layout comes first so that routing tests the pointer against current rectangles.
    LayOutAll();
    m_events.Process(world, Canvases());
}

// Catches changes made since the input stage, before drawing.
void UiSystem::OnRender(World&) { LayOutAll(); }

void UiSystem::LayOutAll() {
    const std::vector<Canvas*>& canvases = Canvases();
    bool changed = m_layoutDirty;
    if (!m_moved.Empty()) {
        m_moved.Take(m_movedTaken);
        changed = true;
    }
    for (Canvas* canvas : canvases) changed = changed || canvas->AreaChanged();
    if (!changed) return;
    // Cleared before the pass, so a request raised during it survives for the next one.
    m_layoutDirty = false;
    for (Canvas* canvas : canvases) canvas->UpdateLayout();
}

namespace {
bool Live(const Canvas* c) { return c && !c->IsDestroyRequested() && c->IsActiveAndEnabled() && c->IsRootCanvas(); }
}  // namespace

// The same live canvases with the same sort keys as at the last sort.
bool UiSystem::StillSorted() const {
    size_t live = 0;
    for (const Entry& e : m_canvases) {
        Canvas* c = e.canvas.Get();
        if (!Live(c)) continue;
        // More live canvases than at the last sort. The count check after the loop catches fewer,
        // and the second loop catches a swapped canvas or a changed key.
        if (live == m_sorted.size()) return false;
        live++;
    }
    if (live != m_sorted.size()) return false;
    for (const Sorted& s : m_sorted) {
        Canvas* c = s.entry->canvas.Get();
        if (c != s.canvas || !Live(c) || (c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay) != s.overlay ||
            c->SortingOrder() != s.order)
            return false;
    }
    return true;
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    if (StillSorted()) return m_sortedCanvases;
    m_live.clear();
    for (const Entry& e : m_canvases)
        if (Live(e.canvas.Get())) m_live.push_back(&e);
    std::stable_sort(m_live.begin(), m_live.end(), [](const Entry* a, const Entry* b) {
        bool aOverlay = a->canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        bool bOverlay = b->canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        // Camera canvases come before overlay ones whatever their order: an overlay with order 0
        // still follows a camera canvas with order 5. Equal orders fall back to the order of
        // registration.
        if (aOverlay != bOverlay) return bOverlay;
        if (a->canvas->SortingOrder() != b->canvas->SortingOrder()) return a->canvas->SortingOrder() < b->canvas->SortingOrder();
        return a->sequence < b->sequence;
    });
    m_sorted.clear();
    m_sortedCanvases.clear();
    for (const Entry* e : m_live) {
        Canvas* c = e->canvas.Get();
        m_sorted.push_back({e, c, c->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay, c->SortingOrder()});
        m_sortedCanvases.push_back(c);
    }
    return m_sortedCanvases;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas again drops its old entry, so it gets a new sequence number and goes behind
    // its equals in the list.
    RemoveCanvas(canvas);
    m_canvases.push_back({Ref<Canvas>(&canvas), m_nextSequence++});
    // m_sorted points at entries of m_canvases, so it is emptied whenever that list changes.
    m_sorted.clear();
    m_sortedCanvases.clear();
    m_layoutDirty = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out entries whose canvas is already gone.
    std::erase_if(m_canvases, [&](const Entry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
    m_sorted.clear();
    m_sortedCanvases.clear();
    m_layoutDirty = true;
}

}  // namespace engine
