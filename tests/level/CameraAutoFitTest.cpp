#include "level/CameraAutoFit.h"

#include <gtest/gtest.h>

#include "level/LevelTestWorld.h"
#include "platform/camera/Camera.h"

using ZDGameplay::CameraAutoFit;

namespace {

TEST(CameraAutoFitTest, ViewportsByScreenShape) {
    struct Case {
        int width, height;
        float x, y, w, h;
    } cases[] = {
        {1080, 1925, 0.00006f, 0.0f, 0.99988f, 1.0f},  // a = 1.0001: almost the whole screen
        {1080, 2400, 0.0f, 0.09890f, 1.0f, 0.80219f},  // narrower: bars above and below
        {1536, 2048, 0.12601f, 0.0f, 0.74797f, 1.0f},  // wider: bars at the sides
        {1080, 1080, 0.21951f, 0.0f, 0.56097f, 1.0f},
        {540, 960, 0.00136f, 0.0f, 0.99728f, 1.0f},     // the headless screen, a shade wider
    };
    for (const Case& c : cases) {
        engine::ViewportRect r = CameraAutoFit::FitViewport(c.width, c.height);
        EXPECT_NEAR(r.x, c.x, 2e-5) << c.width << " x " << c.height;
        EXPECT_NEAR(r.y, c.y, 2e-5) << c.width << " x " << c.height;
        EXPECT_NEAR(r.width, c.w, 2e-5) << c.width << " x " << c.height;
        EXPECT_NEAR(r.height, c.h, 2e-5) << c.width << " x " << c.height;
        // The bars are even: the viewport is centred.
        EXPECT_NEAR(r.x + r.width / 2, 0.5f, 1e-6);
        EXPECT_NEAR(r.y + r.height / 2, 0.5f, 1e-6);
    }
}

TEST(CameraAutoFitTest, AnExactMatchTakesTheSideBarBranch) {
    EXPECT_EQ(CameraAutoFit::ViewportForRelativeAspect(1.0f), (engine::ViewportRect{0, 0, 1, 1}));
    engine::ViewportRect narrower = CameraAutoFit::ViewportForRelativeAspect(0.999f);
    EXPECT_EQ(narrower.x, 0.0f);
    EXPECT_NEAR(narrower.height, 0.999f, 1e-6);
}

TEST(CameraAutoFitTest, FitsTheCameraOnItsObjectOnItsFirstFrameAndAgainWhenTheScreenIsResized) {
    LevelTestWorld t;
    t.World().GetScreen().SetSize(1080, 2400);
    t.World().Scenes().LoadNow("AutoFit");
    auto* camera = t.World().FindComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Rect(), (engine::ViewportRect{0, 0, 1, 1}));  // not before its first frame
    t.World().RunFrames(1);
    EXPECT_NEAR(camera->Rect().height, 0.80219f, 2e-5);
    EXPECT_NEAR(camera->Rect().y, 0.09890f, 2e-5);
    // A viewport set by someone else stays while the screen keeps its size.
    camera->SetRect({0, 0, 1, 1});
    t.World().RunFrames(2);
    EXPECT_EQ(camera->Rect(), (engine::ViewportRect{0, 0, 1, 1}));
    // A resized window (here 1536 x 2048, wider than the reference) is fitted anew.
    t.World().GetScreen().SetSize(1536, 2048);
    t.World().RunFrames(1);
    EXPECT_NEAR(camera->Rect().width, 0.74796f, 2e-5);
    EXPECT_NEAR(camera->Rect().height, 1.0f, 1e-6);
}

}  // namespace
