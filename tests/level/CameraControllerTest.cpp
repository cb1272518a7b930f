// The rig hands its camera to the World's receiver, whichever of the two comes first.
#include "level/CameraController.h"

#include <gtest/gtest.h>

#include <vector>

#include "level/LevelTypes.h"
#include "platform/camera/Camera.h"
#include "support/TestWorld.h"

namespace {

// Records every call to the receiver in order, so comparing the whole list shows both which camera
// came and that it came exactly once.
class CameraHandOverTest : public ::testing::Test {
protected:
    CameraHandOverTest() : m_test({.types = RegisterLevelTypes}) {}

    // The tag is what marks this camera as the main one; the tests create it before the rig.
    engine::Camera& MainCamera() {
        engine::SceneObject& object = m_test.World().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        return *object.AddComponent<engine::Camera>();
    }
    CameraController& Rig() { return *m_test.World().CreateObject("Rig").AddComponent<CameraController>(); }
    void Receive() {
        CameraController::SetCameraReceiver(m_test.World(), [this](engine::Camera* camera) { m_received.push_back(camera); });
    }

    testsupport::TestWorld m_test;
    std::vector<engine::Camera*> m_received;
};

TEST_F(CameraHandOverTest, ARigCreatedAfterTheReceiverHandsItsCameraOverAsItIsCreated) {
    engine::Camera& camera = MainCamera();
    Receive();
    EXPECT_TRUE(m_received.empty());
    CameraController& rig = Rig();
    // No frame has been run, so the hand-over happens while the component is being added.
    EXPECT_EQ(m_received, std::vector<engine::Camera*>{&camera});
    EXPECT_EQ(rig.GetCamera(), &camera);
}

TEST_F(CameraHandOverTest, ARigCreatedFirstHandsItsCameraOverWhenTheReceiverIsSet) {
    engine::Camera& camera = MainCamera();
    Rig();
    // Setting the receiver is enough to deliver the camera of a rig that already exists.
    Receive();
    EXPECT_EQ(m_received, std::vector<engine::Camera*>{&camera});
}

TEST_F(CameraHandOverTest, WithoutAMainCameraTheReceiverIsToldThereIsNone) {
    Receive();
    Rig();
    // One null entry, not an empty list: the receiver is called even when there is no camera.
    EXPECT_EQ(m_received, std::vector<engine::Camera*>{nullptr});
}

}  // namespace
