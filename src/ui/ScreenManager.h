#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Template;
}  // namespace engine

namespace ZDUserInterface {

class Screen;

// The stack of full-screen pages under the one root canvas: creates each screen from its
// template, hides the screen that is covered, destroys the screens that leave the stack, and
// answers questions about the root canvas. Pop-ups never enter this stack.
//
// SetRootCanvas must be called before any screen is pushed. Every stack change ends in the swap:
// the previous top is deactivated, the screens taken off by the change are destroyed (at the end
// of the frame, the engine's destruction point), and the new screen is left as its template made
// it. Misuse (no canvas, no model, replace or pop on too small a stack, a negative stack level)
// throws std::logic_error or std::invalid_argument before anything is created or changed.
// Main thread only.
class ScreenManager : public ZDCore::Utils::MonoSingleton<ScreenManager> {
public:
    // A screen template as the stack uses it: the compiled template (whose root carries a Screen
    // component) and its resource path. An empty model is "none".
    struct ScreenModel {
        std::shared_ptr<const engine::Template> source;
        std::string path;
        explicit operator bool() const { return static_cast<bool>(source); }
    };

    void Init() override;

    void SetRootCanvas(engine::Canvas* canvas);
    engine::Canvas* GetCanvas() const;
    // The reference resolution of the canvas's scaler; throws std::logic_error before
    // SetRootCanvas or without a scaler.
    engine::Vector2 GetCanvasRefResolution() const;
    // Width and height of the root canvas's layout rectangle in canvas units; throws
    // std::logic_error before SetRootCanvas or when the canvas has no rectangle node.
    engine::Vector2 GetCanvasResolution() const;

    // The template at the path as a model; an empty model when its root has no Screen component.
    // Throws std::invalid_argument for a path that names no template.
    ScreenModel GetScreenModel(const std::string& resourcePath) const;

    Screen* PushScreen(const std::string& screenDir, bool pushBehind);
    Screen* PushScreen(const ScreenModel& model, bool pushBehind);
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind);
    Screen* ReplaceScreen(const ScreenModel& model, bool pushBehind);
    // Removes every screen above depth stackLevel (0 = bottom) and pushes a new one on top.
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(const ScreenModel& model, int stackLevel);
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(const ScreenModel& model);
    // Removes and destroys the top screen; at least two screens must be on the stack.
    void PopScreen();

    // The top screen, or nullptr when the stack is empty.
    Screen* GetCurrentScreen() const;
    // The live stack, bottom first.
    const std::vector<engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }

    static void Describe(engine::ComponentType<ScreenManager>&) {}

private:
    Screen* CreateInstance(const ScreenModel& model, const char* operation) const;
    void RequireCanvas(const char* operation) const;
    void RequireStack(size_t minimum, const char* operation) const;
    Screen* Top() const;
    void MoveBehind(Screen& instance, Screen& previous) const;
    void DoScreenSwap(Screen* previous, Screen* newScreen);
    void AddReportSection();

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
    std::vector<engine::Ref<Screen>> m_screenStack;
    std::vector<engine::Ref<Screen>> m_screensToDestory;
};

}  // namespace ZDUserInterface
