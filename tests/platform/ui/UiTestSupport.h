#pragma once

// A World with the UiSystem and one root canvas (540 x 960 screen, reference 1080 x 1920, so one
// canvas unit is half a pixel), helpers to add elements, to tap the screen, and a component that
// logs the pointer handlers it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace enginetest {

// Logs "object:Down" and so on into the CallLog, with "(over)" on up events released over the
// press target.
class PointerLogger : public engine::Component {
public:
    void OnPointerEnter(const engine::PointerEvent&) override { Add("Enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Add("Exit"); }
    void OnPointerDown(const engine::PointerEvent&) override { Add("Down"); }
    void OnPointerUp(const engine::PointerEvent& e) override { Add(e.overPressTarget ? "Up(over)" : "Up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Add("Click"); }

private:
    void Add(const std::string& what) { CallLog::Add(Name() + ":" + what); }
};

class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        World().AddSystem<engine::UiSystem>();
        engine::SceneObject& object = World().CreateObject("Canvas");
        m_canvas = object.AddComponent<engine::Canvas>();
        m_scaler = object.AddComponent<engine::CanvasScaler>();
        m_scaler->SetReferenceResolution({1080, 1920});
        m_scaler->SetMatchWidthOrHeight(0);
    }

    engine::UiSystem& Ui() { return *World().GetSystem<engine::UiSystem>(); }
    engine::Transform& CanvasTransform() { return m_canvas->GetTransform(); }

    // An object with a RectNode placed by anchors (min, max), pivot, size and anchored position.
    engine::RectNode& AddNode(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size,
                              engine::Vector2 anchored = {}) {
        engine::SceneObject& o = World().CreateObject(name, parent ? parent : &CanvasTransform());
        engine::RectNode& node = *o.AddComponent<engine::RectNode>();
        node.SetAnchorMin(anchorMin);
        node.SetAnchorMax(anchorMax);
        node.SetPivot(pivot);
        node.SetSizeDelta(size);
        node.SetAnchoredPosition(anchored);
        return node;
    }
    // A centred image of `size` canvas units at canvas point `at`.
    engine::Image& AddImage(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            engine::Transform* parent = nullptr) {
        engine::RectNode& node = AddNode(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
        return *node.GetSceneObject().AddComponent<engine::Image>();
    }
    engine::Button& AddButton(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                              engine::Transform* parent = nullptr) {
        engine::Image& image = AddImage(name, at, size, parent);
        engine::Button& button = *image.GetSceneObject().AddComponent<engine::Button>();
        button.AddListener([name] { CallLog::Add(name + ":Pressed"); });
        return button;
    }

    // Screen pixel of a canvas point (the canvas is 1080 x 1920 units on 540 x 960 pixels).
    static engine::Vector2 Pixel(engine::Vector2 canvasPoint) { return {270 + canvasPoint.x * 0.5f, 480 + canvasPoint.y * 0.5f}; }

    void Down(engine::Vector2 canvasPoint) {
        World().GetInput().QueuePointerDown(Pixel(canvasPoint));
        World().Tick(FRAME);
    }
    void Move(engine::Vector2 canvasPoint) {
        World().GetInput().QueuePointerMove(Pixel(canvasPoint));
        World().Tick(FRAME);
    }
    void Up(engine::Vector2 canvasPoint) {
        World().GetInput().QueuePointerUp(Pixel(canvasPoint));
        World().Tick(FRAME);
    }
    void Tap(engine::Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }

    engine::Canvas* m_canvas = nullptr;
    engine::CanvasScaler* m_scaler = nullptr;
};

}  // namespace enginetest
