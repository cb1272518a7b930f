// The UI before the 3D scene: a press on a canvas element never reaches the collider behind it,
// a press that began on the UI keeps the scene out until it ends, presses beside the UI reach the
// scene, and a camera canvas covers its camera's part of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiTestSupport.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

class UiBeforeSceneTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();  // adds the UiSystem first, as the game session does
        World().AddSystem<engine::PhysicsWorld>(World());
        World().AddSystem<engine::ScenePointerSystem>();
        engine::SceneObject& eye = World().CreateObject("Eye");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 0, -10});  // looking along +z at the origin
        m_camera = eye.AddComponent<engine::Camera>();
        // A 4 x 4 box at the origin fills about 330 pixels around the screen's centre.
        engine::SceneObject& box = World().CreateObject("Box");
        box.AddComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
        box.AddComponent<PointerLogger>();
        // A button over the middle of the box: 50 x 50 pixels.
        AddButton("Fire", {0, 0}, {100, 100});
        World().Tick(FRAME);
        CallLog::Clear();
    }
    engine::Camera* m_camera = nullptr;
};

TEST_F(UiBeforeSceneTest, PressOnTheUiNeverReachesTheColliderBehind) {
    Tap({0, 0});
    EXPECT_EQ(CallLog::Take(), (Lines{"Fire:Pressed"}));
}

TEST_F(UiBeforeSceneTest, PressBesideTheUiReachesTheScene) {
    Tap({200, 0});  // 100 pixels right of the centre: the box, no canvas element
    EXPECT_EQ(CallLog::Take(), (Lines{"Box:Enter", "Box:Down", "Box:Up(over)", "Box:Click"}));
}

TEST_F(UiBeforeSceneTest, APressThatBeganOnTheUiKeepsTheSceneOutUntilReleased) {
    Down({0, 0});
    Move({200, 0});  // off the button, over the box
    Up({200, 0});
    EXPECT_TRUE(CallLog::Take().empty());  // no enter, up or click on the box; no click on the button
    Down({200, 0});  // the next press is the scene's again
    EXPECT_EQ(CallLog::Take(), (Lines{"Box:Enter", "Box:Down"}));
    Up({200, 0});
}

TEST_F(UiBeforeSceneTest, CameraCanvasCoversItsCamerasRectangle) {
    m_camera->SetRect({0, 0.25f, 1, 0.5f});  // pixels (0, 240) .. (540, 720)
    m_canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    m_canvas->SetWorldCamera(&m_camera->GetSceneObject());
    EXPECT_EQ(m_canvas->FollowedCamera(), m_camera);
    engine::ScreenRect area = m_canvas->PixelRect();
    EXPECT_EQ(area, (engine::ScreenRect{0, 240, 540, 480}));
    EXPECT_FLOAT_EQ(m_canvas->ScaleFactor(), 0.5f);  // the scaler measures the camera's rectangle
    EXPECT_FLOAT_EQ(m_canvas->Rect().height, 960);
    engine::RectNode& bar = AddNode("Bar", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 100});
    World().Tick(FRAME);
    engine::ScreenRect pixels = bar.ScreenBounds();
    EXPECT_FLOAT_EQ(pixels.y + pixels.height, 720);
    EXPECT_FLOAT_EQ(pixels.height, 50);

    m_camera->SetEnabled(false);  // no camera to follow: the whole screen
    EXPECT_EQ(m_canvas->FollowedCamera(), nullptr);
    EXPECT_EQ(m_canvas->PixelRect(), (engine::ScreenRect{0, 0, 540, 960}));
    m_camera->SetEnabled(true);
    m_canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(m_canvas->PixelRect(), (engine::ScreenRect{0, 0, 540, 960}));
}

}  // namespace
}  // namespace enginetest
