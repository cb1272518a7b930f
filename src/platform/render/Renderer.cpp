/*
 * Gathers what a World shows into one RenderFrame per frame and hands it to a back-end. Attached
 * components sit in a slot list; exact MeshRenderers also go to the mesh batches, which persist
 * between frames, and the others to a second list, kept in slot order, that is collected anew each
 * frame. Cameras are read afresh each time, while canvas items are rebuilt only when their stamps
 * change. Components point back at the Renderer, so attaching, detaching and destruction must keep
 * both sides in step.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/ApplicationEvents.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderComponent.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// A picture sprite is a PNG file under the asset folder, named by its resource path.
std::string FindPicture(const TemplateLibrary& library, const std::string& sprite) {
    if (!TemplateLibrary::IsSafeResourcePath(sprite)) return "";
    std::string file = library.FilePath(sprite, ".png");
    std::error_code error;
    // With an error code the query reports failure as false instead of throwing, so a missing or
    // unreadable file gives an empty path.
    return std::filesystem::is_regular_file(file, error) ? file : "";
}

}  // namespace

Renderer::Renderer(World& world, std::unique_ptr<RenderBackend> backend)
    : m_world(world),
      m_backend(backend ? std::move(backend) : CreateRenderBackend(RenderBackendKind::Null)),
      m_sprites([&world](const std::string& sprite) { return FindPicture(world.Templates(), sprite); }) {
    // Components enabled before this Renderer existed found none to attach to, so they are picked
    // up here.
    for (RenderComponent* c : world.FindComponents<RenderComponent>())
        if (c->IsActiveAndEnabled()) Attach(*c);
    // The hook reads m_backend when it runs, so it also serves a back-end set later. It captures
    // this, hence the destructor must clear it.
    world.Application().SetUnloadUnusedAssetsHook([this] { m_backend->ReleaseUnused(); });
}

Renderer::~Renderer() {
    m_world.Application().SetUnloadUnusedAssetsHook(nullptr);
    // Components may outlive the Renderer; with the pointer cleared, their later OnDisable does
    // not call into a destroyed object.
    for (RenderComponent* c : m_components) c->m_renderer = nullptr;
    m_meshes.ForEachHeld([](MeshRenderer& r) { r.m_renderer = nullptr; });
}

namespace {
// Matches the exact type only, and passes null through so that Detach can hand over a missing
// moved component.
MeshRenderer* AsMesh(RenderComponent* c) {
    return c && typeid(*c) == typeid(MeshRenderer) ? static_cast<MeshRenderer*>(c) : nullptr;
}
}  // namespace

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) throw std::invalid_argument("Renderer::SetBackend: no back-end");
    m_backend = std::move(backend);
}

void Renderer::Attach(RenderComponent& component) {
    if (component.m_renderer == this) return;
    component.m_renderer = this;
    component.m_renderSlot = m_components.size();
    m_components.push_back(&component);
    if (MeshRenderer* mesh = AsMesh(&component)) m_meshes.Add(*mesh);
    else m_collected.push_back(&component);
}

// The last component takes the detached one's slot, and the draw order follows.
void Renderer::Detach(RenderComponent& component) {
    if (component.m_renderer != this) return;
    // Removal takes constant time in this list because the last component fills the gap. With A,
    // B, C, D in slots 0 to 3, detaching B puts D in slot 1 and leaves A, D, C; D must then move
    // ahead of C in the mesh or collected order too.
    size_t slot = component.m_renderSlot;
    RenderComponent* last = m_components.back();
    m_components[slot] = last;
    last->m_renderSlot = slot;
    m_components.pop_back();
    component.m_renderer = nullptr;
    RenderComponent* moved = last != &component ? last : nullptr;
    if (MeshRenderer* mesh = AsMesh(&component)) {
        m_meshes.Remove(*mesh, AsMesh(moved));
        if (moved && !AsMesh(moved)) ReorderCollected(*moved);
        return;
    }
    EraseCollected(component);
    if (!moved) return;
    if (MeshRenderer* movedMesh = AsMesh(moved)) m_meshes.Reorder(*movedMesh);
    else ReorderCollected(*moved);
}

void Renderer::EraseCollected(RenderComponent& component) {
    auto it = std::find(m_collected.begin(), m_collected.end(), &component);
    if (it != m_collected.end()) m_collected.erase(it);
}

// The component was last in the list, so last of the collected ones: it moves to its new slot's place.
void Renderer::ReorderCollected(RenderComponent& component) {
    auto it = std::find(m_collected.begin(), m_collected.end(), &component);
    // Walks back past the components with higher slots, then rotates, which shifts those by one
    // and keeps their order.
    auto to = it;
    while (to != m_collected.begin() && (*(to - 1))->m_renderSlot > component.m_renderSlot) --to;
    std::rotate(to, it, it + 1);
}

void Renderer::CollectCameras(World& world) {
    Color sky = Color::Black();  // what the back-end clears an uncovered screen to
    for (const Camera* camera : Camera::AllCameras(world)) {
        CameraView view;
        view.viewport = camera->PixelRect();
        if (view.viewport.width <= 0 || view.viewport.height <= 0) continue;
        view.clearColor = camera->ClearFlags() == CameraClearFlags::SolidColor;
        view.clearDepth = camera->ClearFlags() != CameraClearFlags::Nothing;
        view.background = camera->BackgroundColor();
        // A camera that does not clear to a colour inherits the last one that did: after a blue
        // SolidColor camera, a depth-only one gets a blue sky. Cameras with an empty viewport are
        // skipped before this and do not affect it.
        if (view.clearColor) sky = view.background;
        view.sky = sky;
        const Vector3& shake = camera->ShakeOffset();
        // Moving the world by -shake before the view transform equals moving the eye by +shake,
        // which is why the position below adds it.
        view.view = camera->ViewMatrix() * Matrix4x4::TRS(-shake, Quaternion::Identity(), Vector3::One());
        view.projection = camera->ProjectionMatrix();
        view.position = camera->GetTransform().Position() + shake;
        view.cullingMask = static_cast<uint32_t>(camera->CullingMask());
        view.nearPlane = camera->NearClipPlane();
        view.farPlane = camera->FarClipPlane();
        m_builder.AddCamera(view);
    }
}

// The canvas items stay while no canvas was laid out again and no graphic changed.
void Renderer::CollectCanvases(World& world) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    m_uiSeen.clear();
    if (ui)
        for (const Canvas* canvas : ui->Canvases()) {
            // The stamps and versions, in draw order, form a fingerprint of the canvases; an equal
            // list means the items from an earlier frame still hold.
            m_uiSeen.push_back(canvas->LayoutStamp());
            for (const CanvasDrawItem& item : canvas->DrawList()) m_uiSeen.push_back(item.graphic->Version());
        }
    if (m_uiSeen == m_uiMadeFrom) return;
    // Swapping keeps both buffers allocated for the next comparison.
    m_uiMadeFrom.swap(m_uiSeen);
    m_builder.Frame().ui.clear();
    if (!ui) return;
    for (const Canvas* canvas : ui->Canvases())
        for (const CanvasDrawItem& item : canvas->DrawList()) {
            if (item.graphic->GetKind() == Graphic::Kind::Image) AddImage(item);
            else AddLabel(item);
        }
}

void Renderer::AddImage(const CanvasDrawItem& item) {
    const auto& image = static_cast<const Image&>(*item.graphic);
    std::vector<Vector2> shape = image.VisibleShape(item.rect);
    // Fewer than three points enclose no area, and an empty rectangle would make the divisions
    // below divide by zero.
    if (shape.size() < 3 || item.rect.width <= 0 || item.rect.height <= 0) return;
    UiItem ui;
    ui.kind = UiItem::Kind::Image;
    for (Vector2 p : shape) {
        Vector3 onScreen = item.localToScreen.MultiplyPoint3x4({p.x, p.y, 0});
        ui.image.points.push_back({onScreen.x, onScreen.y});
        // Maps the point into 0..1 of the rectangle: with x 10 and width 40, a point at 20 gives
        // 0.25.
        ui.image.local.push_back({(p.x - item.rect.x) / item.rect.width, (p.y - item.rect.y) / item.rect.height});
    }
    ui.image.pixelSize = item.rect.Size() * item.pixelScale;
    ui.image.color = image.GetColor();
    ui.image.shape = m_sprites.Resolve(image.Sprite(), &ui.image.picture);
    m_builder.AddUi(std::move(ui));
}

void Renderer::AddLabel(const CanvasDrawItem& item) {
    const auto& text = static_cast<const Text&>(*item.graphic);
    // The fallback to 1 also keeps 1 / scale below finite.
    float scale = item.pixelScale > 0 ? item.pixelScale : 1.0f;
    UiItem ui;
    ui.kind = UiItem::Kind::Label;
    ui.label.runs = text.Runs();
    ui.label.fontSize = static_cast<float>(text.FontSize()) * scale;
    ui.label.alignment = text.GetAlignment();
    ui.label.rect = {item.rect.x * scale, item.rect.y * scale, item.rect.width * scale, item.rect.height * scale};
    // Text is laid out in enlarged pixels, so the scale is undone first: at scale 2, local 5
    // becomes 10 in the label and returns to 5 before localToScreen applies.
    ui.label.toScreen = item.localToScreen * Matrix4x4::TRS({}, Quaternion::Identity(), {1 / scale, 1 / scale, 1});
    m_builder.AddUi(std::move(ui));
}

void Renderer::OnRender(World& world) {
    const Screen& screen = world.GetScreen();
    m_builder.Begin(screen.Width(), screen.Height(), world.GetTime().FrameCount());
    // Copied every frame, since Begin leaves the settings alone.
    m_builder.Frame().settings = m_settings;
    m_meshes.Update();
    for (const RenderComponent* c : m_collected) c->Collect(m_builder);
    CollectCameras(world);
    CollectCanvases(world);
    // Must follow all collecting, as it cuts off line strips left from a longer frame, and precede
    // Draw, which would otherwise show them.
    m_builder.End();
    m_stats = m_backend->Draw(m_builder.Frame());
    ++m_framesDrawn;
}

}  // namespace engine
