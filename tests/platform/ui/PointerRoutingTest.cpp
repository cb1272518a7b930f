// Pointer routing on the canvas: the press goes to the topmost raycast target and nothing behind
// it, clicks need the release over the same element, non-interactable buttons stay silent, the
// selected object follows presses, and the scene is told when the UI holds the pointer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;
using engine::Vector2;

// Registered without pointer handlers: routing passes it by.
class Quiet : public engine::Component {};
// Registered with a private click handler: routing stops at it.
class PrivateClicker : public engine::Component {
    void OnPointerClick(const engine::PointerEvent&) override { CallLog::Add(Name() + ":PrivateClick"); }
};
class Thrower : public engine::Component {
public:
    void OnPointerDown(const engine::PointerEvent&) override { throw std::runtime_error("boom"); }
};

class PointerRoutingTest : public UiTest {
protected:
    void RegisterTypes(engine::TypeRegistry& registry) override {
        registry.Register<PointerLogger>("PointerLogger");
        registry.Register<Quiet>("Quiet");
        registry.Register<PrivateClicker>("PrivateClicker");
        registry.Register<Thrower>("Thrower");
    }
    void SetUp() override {
        UiTest::SetUp();
        // A full-screen backdrop that logs what reaches it, then two overlapping buttons.
        engine::Image& backdrop = AddImage("Backdrop", {0, 0}, {1080, 1920});
        backdrop.GetSceneObject().AddComponent<PointerLogger>();
        m_behind = &AddButton("Behind", {0, 0}, {400, 200});
        m_front = &AddButton("Front", {100, 0}, {400, 200});  // later sibling: in front
        CallLog::Clear();
    }
    engine::UiEventSystem& Events() { return Ui().Events(); }

    engine::Button* m_behind = nullptr;
    engine::Button* m_front = nullptr;
};

TEST_F(PointerRoutingTest, PressGoesToTheTopmostElementOnly) {
    Tap({150, 0});  // where both buttons overlap
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed"}));
    Tap({-150, 0});  // only the one behind is there
    EXPECT_EQ(CallLog::Take(), (Lines{"Behind:Pressed"}));
    Tap({0, 600});  // the backdrop
    EXPECT_EQ(CallLog::Take(), (Lines{"Backdrop:Enter", "Backdrop:Down", "Backdrop:Up(over)", "Backdrop:Click", "Backdrop:Exit"}));
}

TEST_F(PointerRoutingTest, SiblingOrderDecidesWhoIsOnTop) {
    m_behind->GetTransform().SetAsLastSibling();
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Behind:Pressed"}));
}

TEST_F(PointerRoutingTest, NonInteractableButtonBlocksButDoesNotFire) {
    m_front->SetInteractable(false);
    Down({150, 0});
    EXPECT_FALSE(m_front->IsPressed());
    EXPECT_EQ(Events().SelectedObject(), nullptr);
    Up({150, 0});
    EXPECT_TRUE(CallLog::Take().empty());  // neither it nor the button behind it
    m_front->SetInteractable(true);
    m_front->SetEnabled(false);  // a disabled button component runs nothing either
    Tap({150, 0});
    EXPECT_TRUE(CallLog::Take().empty());
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedElement) {
    engine::Image& logger = AddImage("Pad", {0, -600}, {200, 200});
    logger.GetSceneObject().AddComponent<PointerLogger>();
    Down({0, -600});
    EXPECT_EQ(Events().PressTarget(), &logger.GetSceneObject());
    Move({0, 600});   // off the pad, onto the backdrop
    Up({0, 600});     // up goes to the pad, not over it: no click
    EXPECT_EQ(CallLog::Take(), (Lines{"Pad:Enter", "Pad:Down", "Pad:Exit", "Backdrop:Enter", "Pad:Up", "Backdrop:Exit"}));

    Down({0, -600});
    Move({0, 600});
    Move({0, -600});  // back over it before the release
    Up({0, -600});
    EXPECT_EQ(CallLog::Take(), (Lines{"Pad:Enter", "Pad:Down", "Pad:Exit", "Backdrop:Enter", "Backdrop:Exit", "Pad:Enter",
                                      "Pad:Up(over)", "Pad:Click", "Pad:Exit"}));
}

TEST_F(PointerRoutingTest, ButtonPressedStateLastsWhileHeld) {
    Down({150, 0});
    EXPECT_TRUE(m_front->IsPressed());
    EXPECT_FALSE(m_behind->IsPressed());
    Move({150, 300});  // pressed state stays with the press until the release
    EXPECT_TRUE(m_front->IsPressed());
    Up({150, 300});
    EXPECT_FALSE(m_front->IsPressed());
    EXPECT_EQ(CallLog::Take(), (Lines{"Backdrop:Enter", "Backdrop:Exit"}));  // released elsewhere: no click
}

TEST_F(PointerRoutingTest, CaptionsPassTheClickUpToTheirButton) {
    // A caption that catches the pointer, with a component that handles nothing, inside the
    // front button: the click bubbles to the button.
    engine::RectNode& caption = AddNode("Caption", &m_front->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    engine::Text& text = *caption.GetSceneObject().AddComponent<engine::Text>();
    text.SetRaycastTarget(true);
    caption.GetSceneObject().AddComponent<Quiet>();
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed"}));
    EXPECT_EQ(Events().SelectedObject(), &m_front->GetSceneObject());

    caption.GetSceneObject().AddComponent<PrivateClicker>();  // now the caption handles clicks itself
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Caption:PrivateClick"}));
}

TEST_F(PointerRoutingTest, LabelsDoNotTakeThePointerByDefault) {
    engine::RectNode& label = AddNode("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 400}, {0, 0});
    label.GetSceneObject().AddComponent<engine::Text>()->SetText("over both buttons");
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed"}));
}

TEST_F(PointerRoutingTest, SelectedObjectFollowsPresses) {
    Tap({150, 0});
    EXPECT_EQ(Events().SelectedObject(), &m_front->GetSceneObject());
    Down({0, 600});  // on the backdrop: nothing selectable
    EXPECT_EQ(Events().SelectedObject(), nullptr);
    Up({0, 600});
    Events().SetSelectedObject(&m_behind->GetSceneObject());
    EXPECT_EQ(Events().SelectedObject(), &m_behind->GetSceneObject());
}

TEST_F(PointerRoutingTest, UiClaimsThePointerForTheWholePressThatBeganOnIt) {
    m_canvas->GetSceneObject().SetActive(false);
    Down({0, 0});  // no canvas: nothing claims
    EXPECT_FALSE(Events().ClaimsPointer());
    Up({0, 0});

    m_canvas->GetSceneObject().SetActive(true);
    Down({150, 0});
    EXPECT_TRUE(Events().PointerOverUi());
    EXPECT_TRUE(Events().ClaimsPointer());
    Up({150, 0});
    EXPECT_TRUE(Events().ClaimsPointer());  // the release frame still belongs to the UI
    World().Tick(FRAME);
    EXPECT_TRUE(Events().PointerOverUi());  // the pointer rests over the UI
}

TEST_F(PointerRoutingTest, ScenePressesAreNotClaimed) {
    World().Destroy(m_canvas->GetSceneObject());
    World().Tick(FRAME);
    Down({0, 0});
    EXPECT_FALSE(Events().PointerOverUi());
    EXPECT_FALSE(Events().PressBeganOverUi());
    EXPECT_FALSE(Events().ClaimsPointer());
    Up({0, 0});
}

TEST_F(PointerRoutingTest, HigherSortingOrderCanvasIsInFront) {
    engine::SceneObject& top = World().CreateObject("Top");
    auto& canvas = *top.AddComponent<engine::Canvas>();
    top.AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
    AddButton("Popup", {150, 0}, {100, 100}, &top.GetTransform());
    canvas.SetSortingOrder(-1);  // behind the first canvas
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed"}));
    canvas.SetSortingOrder(5);
    Tap({150, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Popup:Pressed"}));
    std::vector<engine::Canvas*> order = Ui().Canvases();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), &canvas);
}

TEST_F(PointerRoutingTest, AFailingHandlerIsLoggedAndTheOthersRun) {
    m_front->GetSceneObject().AddComponent<Thrower>();
    m_front->GetSceneObject().AddComponent<PointerLogger>();
    Tap({150, 0});
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "OnPointerDown of Thrower failed: boom"));
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Enter", "Front:Down", "Front:Up(over)", "Front:Pressed", "Front:Click", "Front:Exit"}));
}

TEST_F(PointerRoutingTest, ButtonListenersAndActionsRunInOrder) {
    engine::Button::ListenerId second = m_front->AddListener([] { CallLog::Add("second"); });
    m_front->AddListener([] { CallLog::Add("third"); });
    m_front->Press();
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed", "second", "third"}));
    EXPECT_TRUE(m_front->RemoveListener(second));
    EXPECT_FALSE(m_front->RemoveListener(second));
    m_front->Press();
    EXPECT_EQ(CallLog::Take(), (Lines{"Front:Pressed", "third"}));
}

}  // namespace
}  // namespace enginetest
