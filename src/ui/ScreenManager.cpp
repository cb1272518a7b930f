/*
 * Turns stack requests into scene changes along one path: check the arguments and state,
 * instantiate the template under the root canvas, edit m_screenStack, then call DoScreenSwap. The
 * overloads that take a path resolve it through GetScreenModel and forward to the overloads that
 * take a model. Screens leaving the stack wait in m_screensToDestory, which DoScreenSwap empties,
 * so the list is filled and drained within a single operation. PopScreen uses the same ending but
 * creates nothing. The report callbacks read the same stack, bottom first.
 */
#include "ui/ScreenManager.h"

#include <stdexcept>

#include "platform/scene/ContentError.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"
#include "ui/Screen.h"

namespace ZDUserInterface {

void ScreenManager::Init() { AddReportSection(); }

// ---------------------------------------------------------------------------------------------
// Root canvas

void ScreenManager::SetRootCanvas(engine::Canvas* canvas) {
    m_canvas = canvas;
    // The scaler is looked up once, here, so a CanvasScaler added to the canvas later goes unseen
    // until SetRootCanvas is called again. A null canvas clears both references.
    m_canvasScaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

engine::Canvas* ScreenManager::GetCanvas() const { return m_canvas.Get(); }

engine::Vector2 ScreenManager::GetCanvasRefResolution() const {
    // Comes first because the message below already reads m_canvas->Name().
    RequireCanvas("GetCanvasRefResolution");
    if (!m_canvasScaler)
        throw std::logic_error("ScreenManager.GetCanvasRefResolution: the root canvas '" + m_canvas->Name() +
                               "' has no CanvasScaler");
    return m_canvasScaler->ReferenceResolution();
}

engine::Vector2 ScreenManager::GetCanvasResolution() const {
    RequireCanvas("GetCanvasResolution");
    // Looked up on each call, unlike the scaler, so the size is the one the rectangle has at that
    // moment.
    auto* rect = m_canvas->GetComponent<engine::RectNode>();
    if (!rect)
        throw std::logic_error("ScreenManager.GetCanvasResolution: the root canvas '" + m_canvas->Name() +
                               "' has no RectNode");
    return rect->Rect().Size();
}

// ---------------------------------------------------------------------------------------------
// Models and instances

ScreenManager::ScreenModel ScreenManager::GetScreenModel(const std::string& resourcePath) const {
    std::shared_ptr<const engine::Template> source;
    try {
        // Only ContentError is translated into std::invalid_argument; other exceptions pass
        // through unchanged.
        source = GetWorld().Templates().Get(resourcePath);
    } catch (const engine::ContentError& e) {
        throw std::invalid_argument("ScreenManager.GetScreenModel: '" + resourcePath + "' is no screen template: " + e.what());
    }
    // The first node is the template's root, and front() on an empty list would be undefined.
    if (source->nodes.empty()) return {};
    for (const engine::TemplateComponent& c : source->nodes.front().components)
        if (c.type && dynamic_cast<const Screen*>(c.type->prototype.get())) return {source, resourcePath};
    return {};
}

Screen* ScreenManager::CreateInstance(const ScreenModel& model, const char* operation) const {
    // Dereferences both the model's source and the canvas, so callers must have passed
    // RequireCanvas and RequireModel first.
    engine::SceneObject& root = GetWorld().Instantiate(*model.source, &m_canvas->GetTransform());
    Screen* screen = root.GetComponent<Screen>();
    if (!screen) throw std::logic_error(std::string("ScreenManager.") + operation + ": '" + model.path + "' made no Screen");
    // Set once Instantiate has returned, so code that runs during instantiation still finds
    // TemplatePath empty.
    screen->m_templatePath = model.path;
    return screen;
}

void ScreenManager::RequireCanvas(const char* operation) const {
    if (!m_canvas) throw std::logic_error(std::string("ScreenManager.") + operation + ": SetRootCanvas has not been called");
}

// Replacing needs one screen to take off; popping needs two, so that one remains.
void ScreenManager::RequireStack(size_t minimum, const char* operation) const {
    if (m_screenStack.size() < minimum)
        throw std::logic_error(std::string("ScreenManager.") + operation + " needs at least " + std::to_string(minimum) +
                               " screen(s) on the stack, it holds " + std::to_string(m_screenStack.size()));
}

namespace {
void RequireModel(const ScreenManager::ScreenModel& model, const char* operation) {
    if (!model)
        throw std::invalid_argument(std::string("ScreenManager.") + operation + ": no screen model (template '" +
                                    model.path + "' has no Screen component at its root)");
}
}  // namespace

// Null for an empty stack, or when the Ref on top yields null, so callers test the result before
// using it.
Screen* ScreenManager::Top() const { return m_screenStack.empty() ? nullptr : m_screenStack.back().Get(); }

void ScreenManager::MoveBehind(Screen& instance, Screen& previous) const {
    // The new screen takes the sibling index the previous one holds under the canvas, so both must
    // share that parent.
    instance.GetTransform().SetSiblingIndex(previous.GetTransform().GetSiblingIndex());
}

// ---------------------------------------------------------------------------------------------
// Stack operations

Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind) {
    return PushScreen(GetScreenModel(screenDir), pushBehind);
}

Screen* ScreenManager::PushScreen(const ScreenModel& model, bool pushBehind) {
    RequireCanvas("PushScreen");
    RequireModel(model, "PushScreen");
    Screen* instance = CreateInstance(model, "PushScreen");
    // Read before the new screen goes on the stack; afterwards Top() would return the new screen,
    // and the swap would hide it.
    Screen* previous = Top();
    m_screenStack.emplace_back(instance);
    if (pushBehind && previous) MoveBehind(*instance, *previous);
    // Nothing was queued for destruction, so the swap only hides the covered screen, which stays
    // on the stack.
    DoScreenSwap(previous, instance);
    return instance;
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind) {
    return ReplaceScreen(GetScreenModel(screenDir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(const ScreenModel& model, bool pushBehind) {
    RequireCanvas("ReplaceScreen");
    RequireModel(model, "ReplaceScreen");
    // Checked before CreateInstance, so a refused call leaves no stray copy under the canvas, and
    // back() below never meets an empty vector.
    RequireStack(1, "ReplaceScreen");
    Screen* instance = CreateInstance(model, "ReplaceScreen");
    // A copy of the Ref, because pop_back destroys the element it came from.
    engine::Ref<Screen> previous = m_screenStack.back();
    m_screenStack.pop_back();
    if (pushBehind && previous) MoveBehind(*instance, *previous);
    m_screensToDestory.push_back(previous);
    m_screenStack.emplace_back(instance);
    DoScreenSwap(previous.Get(), instance);
    return instance;
}

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel) {
    ReplaceScreenAtStackLevel(GetScreenModel(screenDir), stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(const ScreenModel& model, int stackLevel) {
    RequireCanvas("ReplaceScreenAtStackLevel");
    RequireModel(model, "ReplaceScreenAtStackLevel");
    RequireStack(1, "ReplaceScreenAtStackLevel");
    // Must precede the cast in the loop below: -1 as size_t is a huge number, and the loop would
    // remove nothing.
    if (stackLevel < 0)
        throw std::invalid_argument("ScreenManager.ReplaceScreenAtStackLevel: stackLevel must be 0 or more, got " +
                                    std::to_string(stackLevel));
    Screen* instance = CreateInstance(model, "ReplaceScreenAtStackLevel");
    // Taken before the loop, while the old top is still on the stack.
    Screen* previous = Top();
    // stackLevel is the number of screens kept, and so the new screen's index. With three screens
    // and level 1, two are queued and the new one lands at index 1. A level at or above the
    // current count removes nothing, and the call acts as a plain push.
    while (m_screenStack.size() > static_cast<size_t>(stackLevel)) {
        m_screensToDestory.push_back(m_screenStack.back());
        m_screenStack.pop_back();
    }
    m_screenStack.emplace_back(instance);
    DoScreenSwap(previous, instance);
    return instance;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir) {
    return ReplaceAllScreens(GetScreenModel(screenDir));
}

Screen* ScreenManager::ReplaceAllScreens(const ScreenModel& model) { return ReplaceScreenAtStackLevel(model, 0); }

void ScreenManager::PopScreen() {
    // With fewer than two screens the pop would leave the stack empty.
    RequireStack(2, "PopScreen");
    engine::Ref<Screen> previous = m_screenStack.back();
    m_screenStack.pop_back();
    m_screensToDestory.push_back(previous);
    DoScreenSwap(previous.Get(), Top());
}

void ScreenManager::DoScreenSwap(Screen* previous, Screen* /*newScreen*/) {
    // Destruction waits for the end of the frame, so the old top is deactivated now to disappear
    // at once.
    if (previous) previous->GetSceneObject().SetActive(false);
    engine::World& world = GetWorld();
    for (const auto& screen : m_screensToDestory)
        if (screen) world.Destroy(screen->GetSceneObject());
    m_screensToDestory.clear();
}

Screen* ScreenManager::GetCurrentScreen() const { return Top(); }

// ---------------------------------------------------------------------------------------------
// Headless report: the stack bottom to top, by template name; and what each of those screens says
// (its shown text labels in tree order), so that runs can tell "Level 2" from "Level 1".

void ScreenManager::AddReportSection() {
    // The callbacks stay registered with the world's report, so they hold a Ref rather than a bare
    // this and return an empty array once it yields null.
    engine::Ref<ScreenManager> self(this);
    GetWorld().Report().Add("screens", [self]() -> nlohmann::ordered_json {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (!self) return out;
        for (const auto& screen : self->m_screenStack)
            if (screen) out.push_back(screen->TemplateName());
        return out;
    });
    GetWorld().Report().Add("screenTexts", [self]() -> nlohmann::ordered_json {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (!self) return out;
        for (const auto& screen : self->m_screenStack) {
            if (!screen) continue;
            nlohmann::ordered_json texts = nlohmann::ordered_json::array();
            for (const engine::Text* text : screen->GetSceneObject().GetComponentsInChildren<engine::Text>())
                texts.push_back(text->VisibleText());
            out.push_back({{"screen", screen->TemplateName()}, {"texts", texts}});
        }
        return out;
    });
}

}  // namespace ZDUserInterface
