// Cameras: the main camera, projections, the viewport rectangle, and the conversions between world,
// viewport and screen points, checked by round trips through the physics ray cast.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "support/CasePrinting.h"

namespace physicstest {
namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

// The bit of layer 9, 1 << 9 = 512. It has to match the layer number that the round-trip test
// passes to MakeFloor, or the ray would find nothing.
constexpr engine::LayerMask FLOOR_MASK = 512;

class CameraTest : public PhysicsTest {
protected:
    // Sets the tag and the transform before adding the component, so the camera comes into being
    // on an object that is already in place. The returned reference is to a component of an object
    // in the World and must not be used after that object is destroyed.
    Camera& MakeCamera(const std::string& name, const Vector3& position, const Vector3& euler,
                       const std::string& tag = "Untagged") {
        engine::SceneObject& o = World().CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return *o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(World()), nullptr);
    Camera& first = MakeCamera("First", {}, {});
    Camera& second = MakeCamera("Second", {}, {});
    EXPECT_EQ(Camera::Main(World()), &first);
    Camera& tagged = MakeCamera("Tagged", {}, {}, "MainCamera");
    EXPECT_EQ(Camera::Main(World()), &tagged);
    // The overload without an argument has to find the current World by itself and give the same
    // answer.
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(World()), &first);
    // Here the object is switched off and not the component; either is enough to take a camera out
    // of the choice.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(World()), &second);
    World().Destroy(second.GetSceneObject());
    // The check comes after a whole frame, so the test does not depend on the camera vanishing at
    // the moment of the Destroy call.
    Frames(1);
    EXPECT_EQ(Camera::Main(World()), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrder) {
    Camera& front = MakeCamera("Front", {}, {});
    front.SetDepth(5);
    Camera& back = MakeCamera("Back", {}, {});
    back.SetDepth(-1);
    // Keeps its default depth, which must therefore lie between -1 and 5. Creation order differs
    // from depth order, so an unsorted list would fail.
    Camera& middle = MakeCamera("Middle", {}, {});
    EXPECT_EQ(Camera::AllCameras(World()), (std::vector<Camera*>{&back, &middle, &front}));
}

TEST_F(CameraTest, PointAheadIsTheViewportCentreAtItsDistance) {
    Camera& camera = MakeCamera("Eye", {1, 2, 3}, {30, 40, 0});
    // The third component of viewport and screen points is the distance along the camera's forward
    // axis in world units, here 7, and not a depth scaled to 0..1.
    Vector3 ahead = camera.GetTransform().Position() + camera.GetTransform().Forward() * 7;
    Vector3 v = camera.WorldToViewportPoint(ahead);
    EXPECT_TRUE(Vector3::Approximately(v, {0.5f, 0.5f, 7}, 1e-4f));
    Vector3 s = camera.WorldToScreenPoint(ahead);
    EXPECT_TRUE(Vector3::Approximately(s, {270, 480, 7}, 1e-2f));  // headless screen 540 x 960
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfView) {
    Camera& camera = MakeCamera("Eye", {}, {});
    // The angle is the full vertical one: tan(45°) = 1, so at distance 10 the half height is 10
    // and the half width is 10 * 540 / 960 = 5.625.
    camera.SetFieldOfView(90);  // half height = distance
    float aspect = 540.0f / 960.0f;
    Vector3 topRight = camera.ViewportToWorldPoint({1, 1, 10});
    EXPECT_TRUE(Vector3::Approximately(topRight, {10 * aspect, 10, 10}, 1e-3f));
    camera.SetOrthographic(true);
    // The orthographic size is half the height of the view and does not grow with distance: the
    // bottom edge is at -4 and the left edge at -4 * 0.5625 = -2.25.
    camera.SetOrthographicSize(4);
    Vector3 bottomLeft = camera.ViewportToWorldPoint({0, 0, 10});
    EXPECT_TRUE(Vector3::Approximately(bottomLeft, {-4 * aspect, -4, 10}, 1e-3f));
}

TEST_F(CameraTest, ViewportRectangleMapsScreenPointsToItsOwnCorners) {
    Camera& camera = MakeCamera("Eye", {}, {});
    // Fractions of the 540 x 960 screen as x, y, width, height: 0.25 * 540 = 135, 0.5 * 960 = 480,
    // 0.5 * 540 = 270 and 0.5 * 960 = 480.
    camera.SetRect({0.25f, 0.5f, 0.5f, 0.5f});
    engine::ScreenRect pixels = camera.PixelRect();
    EXPECT_EQ(pixels, (engine::ScreenRect{135, 480, 270, 480}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 270.0f / 480.0f);
    EXPECT_TRUE(Vector3::Approximately(camera.ScreenToViewportPoint({135, 480, 2}), {0, 0, 2}));
    // The opposite corner, 135 + 270 = 405 and 480 + 480 = 960. The third component passes through
    // unchanged in both directions.
    EXPECT_TRUE(Vector3::Approximately(camera.ScreenToViewportPoint({405, 960, 0}), {1, 1, 0}));
    EXPECT_TRUE(Vector3::Approximately(camera.ViewportToScreenPoint({0.5f, 0.5f, 3}), {270, 720, 3}));
    World().GetScreen().SetSize(1000, 1000);
    // Half of the new width of 1000. The pixel rectangle follows the current screen size and is
    // not fixed at the time of SetRect.
    EXPECT_EQ(camera.PixelWidth(), 500);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera& camera = MakeCamera("Eye", {-2, 6, -9}, {25, 10, 0});
    Vector3 p{1, 0.5f, 4};
    for (bool ortho : {false, true}) {
        camera.SetOrthographic(ortho);
        // Device coordinates run from -1 to 1, so the checks below halve them and add 0.5 to reach
        // the viewport's 0 to 1. The perspective case also needs the division by w, while the view
        // matrix alone can do with MultiplyPoint3x4.
        Vector3 clip = (camera.ProjectionMatrix() * camera.ViewMatrix()).MultiplyPoint(p);  // normalised device
        Vector3 v = camera.WorldToViewportPoint(p);
        EXPECT_NEAR(clip.x * 0.5f + 0.5f, v.x, 1e-4f) << ortho;
        EXPECT_NEAR(clip.y * 0.5f + 0.5f, v.y, 1e-4f) << ortho;
        Vector3 eye = camera.ViewMatrix().MultiplyPoint3x4(p);
        EXPECT_NEAR(-eye.z, v.z, 1e-4f) << ortho;  // the eye looks along -z
    }
}

struct RoundTrip {
    const char* name;
    bool orthographic;
    engine::ViewportRect rect;
    // Rows keep y at 0, the height at which the ray is expected to meet the floor, and must choose
    // a point that the camera can see through their rectangle.
    Vector3 floorPoint;
};
using testsupport::PrintTo;  // rows print their name in listings

// Takes the parameter through WithParamInterface because CameraTest already brings the test base
// class; TestWithParam would add a second one.
class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

// World point on the floor -> screen point -> ray from the camera -> the same floor point.
TEST_P(CameraRoundTripTest, ScreenRayHitsTheSameFloorPoint) {
    MakeFloor("Floor", 9);
    Camera& camera = MakeCamera("Eye", {0, 12, -10}, {50, 0, 0}, "MainCamera");
    camera.SetOrthographic(GetParam().orthographic);
    camera.SetRect(GetParam().rect);
    Vector3 screen = camera.WorldToScreenPoint(GetParam().floorPoint);
    // Stops a row whose point lies outside the camera's rectangle, where the rest of the trip
    // would say nothing useful.
    ASSERT_TRUE(camera.PixelRect().Contains({screen.x, screen.y}));
    auto hit = Physics().RayCast(camera.ScreenPointToRay({screen.x, screen.y}), engine::PhysicsWorld::INFINITE_DISTANCE,
                                 FLOOR_MASK);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(Vector3::Approximately(hit->point, GetParam().floorPoint, 5e-3f))
        << hit->point.x << " " << hit->point.y << " " << hit->point.z;
    // The screen point still carries its distance from WorldToScreenPoint, so this way back needs
    // no ray cast and checks the inverse conversion by itself.
    Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_TRUE(Vector3::Approximately(back, GetParam().floorPoint, 5e-3f));
}

// The camera stands at height 12 and looks down by 50°, so its axis meets the floor 12 / tan(50°),
// about 10.07, ahead of z = -10. That puts the world origin almost at the centre of the view.
INSTANTIATE_TEST_SUITE_P(
    Views, CameraRoundTripTest,
    ::testing::Values(RoundTrip{"PerspectiveCentre", false, {0, 0, 1, 1}, {0, 0, 0}},
                      RoundTrip{"PerspectiveOffCentre", false, {0, 0, 1, 1}, {2.5f, 0, 3}},
                      RoundTrip{"PerspectiveInAViewport", false, {0, 0.1f, 1, 0.8f}, {-1.5f, 0, 1}},
                      RoundTrip{"OrthographicOffCentre", true, {0, 0, 1, 1}, {1, 0, -2}},
                      RoundTrip{"OrthographicInAViewport", true, {0.2f, 0, 0.6f, 1}, {-1, 0, 0.5f}}),
    [](const ::testing::TestParamInfo<RoundTrip>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CameraTest, RaysLeaveFromTheNearPlane) {
    Camera& camera = MakeCamera("Eye", {0, 0, 0}, {});
    engine::Ray ray = camera.ScreenPointToRay({270, 480});
    EXPECT_TRUE(Vector3::Approximately(ray.origin, {0, 0, camera.NearClipPlane()}, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(ray.direction, {0, 0, 1}, 1e-5f));
    // In perspective a corner ray leans outwards, to the right and up. In the orthographic view
    // below, rays are parallel and the same corner points straight ahead.
    engine::Ray corner = camera.ViewportPointToRay({1, 1});
    EXPECT_GT(corner.direction.x, 0.0f);
    EXPECT_GT(corner.direction.y, 0.0f);
    camera.SetOrthographic(true);
    EXPECT_TRUE(Vector3::Approximately(camera.ViewportPointToRay({1, 1}).direction, {0, 0, 1}, 1e-5f));
}

TEST_F(CameraTest, BadFieldsAreReportedAndReplaced) {
    // Bad values do not stop the object from being made. The far plane is compared with the near
    // plane after replacement, because the two are usable only with far beyond near.
    auto tmpl = World().Templates().CompileText(
        R"({"name": "Eye", "components": [{"type": "Camera", "m_nearClipPlane": 0, "m_farClipPlane": -4,
            "m_fieldOfView": 200}]})",
        "eye.json", false);
    Camera* camera = World().Instantiate(*tmpl).GetComponent<Camera>();
    EXPECT_GT(camera->NearClipPlane(), 0.0f);
    EXPECT_GT(camera->FarClipPlane(), camera->NearClipPlane());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "m_nearClipPlane must be above 0"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "m_fieldOfView must lie between 0 and 180"));
}

}  // namespace
}  // namespace physicstest
