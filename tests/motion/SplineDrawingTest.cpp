// Spline drawing and placement: the line's samples, its set-up from a template or on its own,
// the per-step rebuild, the copies along a path and how they turn, and the drawer of pattern paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionTestWorld.h"
#include "motion/DirectionAxis.h"
#include "motion/PatternDrawer.h"
#include "motion/Spline.h"
#include "motion/SplineDrawer.h"
#include "motion/SplinePlacer.h"
#include "platform/render/LineRenderer.h"
#include "support/CasePrinting.h"

namespace motiontest {
namespace {

using engine::Vector3;
using ZDGameplay::Spline;
using ZDGameplay::SplineDrawer;

// A straight path from (0,0,0) to (4,0,0) (equal handles), and a drawer or placer beside it.
std::string Track(const std::string& user) {
    // The single curve has x = 3t + 3t^2 - 2t^3, so t = 0.5 lies at x = 2. Path and User are
    // siblings, which is why the components under test name the path "../Path".
    return R"({"name": "Track", "children": [
        {"name": "Path", "components": [{"type": "Spline", "m_points": [[0,0,0], [1,0,0], [3,0,0], [4,0,0]], "m_modes": ["Free", "Free"]}]},
        {"name": "User", "components": [)" + user + "]}]}";
}

class SplineDrawingTest : public MotionTest {
protected:
    // Puts one component on the User object and returns that object. Each call makes another Track
    // in the same world, so tests that call it repeatedly have to work from the returned reference
    // and not look objects up by name.
    engine::SceneObject& User(const std::string& component) {
        engine::SceneObject& track = Make(Track(component));
        return track.GetTransform().Find("User")->GetSceneObject();
    }
};

// One accuracy setting and the number of line points it has to give.
struct SampleCase {
    float accuracy;
    size_t count;
};
TEST_F(SplineDrawingTest, TheLineSamplesThePathUpToJustBeforeItsEnd) {
    for (SampleCase c : {SampleCase{100, 101}, SampleCase{4, 5}, SampleCase{0.5f, 1}, SampleCase{0, 1}, SampleCase{-1, 0}}) {
        SCOPED_TRACE(c.accuracy);
        engine::SceneObject& user =
            User(R"({"type": "SplineDrawer", "m_spline": "../Path", "m_accuracy": )" + std::to_string(c.accuracy) + "}");
        World().Tick(FRAME);
        engine::LineRenderer* line = user.GetComponent<SplineDrawer>()->LineRender();
        ASSERT_NE(line, nullptr);
        // The count is the whole part of the accuracy plus one: 4 gives 5 points, 0.5 and 0 leave
        // just the start, and -1 leaves no point at all.
        ASSERT_EQ(line->Positions().size(), c.count);
        // front() and back() are undefined on an empty vector, so the case of accuracy -1 ends
        // here.
        if (c.count == 0) continue;
        EXPECT_TRUE(Vector3::Approximately(line->Positions().front(), {0, 0, 0}));
        if (c.accuracy == 100) {
            // The last of the 101 samples stays short of the end, but only barely: t = 0.99 would
            // lie at x = 3.97 and fail the lower bound.
            EXPECT_LT(line->Positions().back().x, 4.0f);
            EXPECT_GT(line->Positions().back().x, 3.99f);
        }
    }
}

TEST_F(SplineDrawingTest, ALineItMakesItselfTakesTheMaterialAndWidthCurve) {
    engine::SceneObject& user = User(R"({"type": "SplineDrawer", "m_spline": "../Path", "m_lineMat": {"_Color": [1, 0, 0, 1]},
                                         "m_lineCurve": [[0, 0.2], [1, 0.05]]})");
    World().Tick(FRAME);
    engine::LineRenderer* line = user.GetComponent<SplineDrawer>()->LineRender();
    ASSERT_NE(line, nullptr);
    // Without a template the drawer makes its own child object for the line, under this fixed
    // name.
    EXPECT_EQ(line->GetSceneObject().Name(), "LineRender");
    EXPECT_EQ(line->GetTransform().Parent(), &user.GetTransform());
    ASSERT_NE(line->GetSharedMaterial(), nullptr);
    EXPECT_EQ(line->GetSharedMaterial()->Tint(), (engine::Color{1, 0, 0, 1}));
    // Each m_lineCurve entry is a position along the line and the width there, so the two ends
    // show the configured 0.2 and 0.05 unchanged.
    EXPECT_FLOAT_EQ(line->WidthAt(0), 0.2f);
    EXPECT_FLOAT_EQ(line->WidthAt(1), 0.05f);
}

TEST_F(SplineDrawingTest, ALineTemplateKeepsItsOwnLook) {
    engine::SceneObject& user = User(R"({"type": "SplineDrawer", "m_spline": "../Path", "m_lineRenderPrefab": "Prefabs/ThickLine",
                                         "m_lineMat": {"_Color": [1, 0, 0, 1]}})");
    World().Tick(FRAME);
    engine::LineRenderer* line = user.GetComponent<SplineDrawer>()->LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSceneObject().Name(), "ThickLine");
    // m_lineMat is configured here too, yet the template's line stays without a material: the
    // drawer's look settings apply only to a line it makes itself.
    EXPECT_EQ(line->GetSharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.5f);
    // With no m_accuracy configured the line gets as many points as with an accuracy of 100.
    EXPECT_EQ(line->Positions().size(), 101u);
}

TEST_F(SplineDrawingTest, ATemplateWithoutALineDrawsNothing) {
    engine::SceneObject& user = User(R"({"type": "SplineDrawer", "m_spline": "../Path", "m_lineRenderPrefab": "Prefabs/Marker"})");
    // Several frames, so that a retry on a later frame would show up as well.
    World().RunFrames(3, FRAME);
    EXPECT_EQ(user.GetComponent<SplineDrawer>()->LineRender(), nullptr);
    // The search covers the children too, so a line made as a fallback beside the template would
    // be found.
    EXPECT_EQ(user.GetComponentsInChildren<engine::LineRenderer>().size(), 0u);
}

TEST_F(SplineDrawingTest, InRealTimeTheLineFollowsAChangingPath) {
    engine::SceneObject& track = Make(Track(R"({"type": "SplineDrawer", "m_spline": "../Path", "m_accuracy": 2, "m_updateInRealtime": true})"));
    World().Tick(FRAME);
    Spline& spline = *track.GetTransform().Find("Path")->GetSceneObject().GetComponent<Spline>();
    // The edit falls between two ticks: the first has already built the line from the old path, so
    // only a rebuild on the second can show the new end point.
    spline.SetControlPoint(3, {4, 2, 0});
    World().Tick(FRAME);
    engine::LineRenderer* line = track.GetComponentInChildren<engine::LineRenderer>();
    // An accuracy of 2 samples t = 0, 0.5 and 1. Half steps are exact in floats, so here the last
    // sample reaches the end knot itself.
    ASSERT_EQ(line->Positions().size(), 3u);
    EXPECT_TRUE(Vector3::Approximately(line->Positions()[2], {4, 2, 0}));
}

TEST_F(SplineDrawingTest, MissingPiecesAreReportedByName) {
    User(R"({"type": "SplineDrawer"})");
    // This placer lacks both the path and the object to spawn, but only the path is reported: one
    // missing piece ends the check. The third component has its path and so gets as far as the
    // object.
    User(R"({"type": "SplinePlacer"})");
    User(R"({"type": "SplinePlacer", "m_spline": "../Path"})");
    World().Tick(FRAME);
    EXPECT_EQ(m_problems, (std::vector<std::string>{"Spline is null @Track/User", "Spline is null @Track/User",
                                                    "Object to spawn on spline is null @Track/User"}));
}

// One density and the path parameters t, from 0 up to but not including 1, at which copies are
// expected.
struct PlaceCase {
    const char* name;
    float density;
    std::vector<float> xs;  // where the copies sit along the path
};
using testsupport::PrintTo;  // rows print their name in listings
class SplinePlacerTest : public SplineDrawingTest, public ::testing::WithParamInterface<PlaceCase> {};

// Copy i stands at t = i / density as long as that is below 1. A density of 2.5 gives 0, 0.4 and
// 0.8, while the next, 1.2, is past the end, hence three copies. Zero and negative densities give
// none.
TEST_P(SplinePlacerTest, FillsThePathWithCeilDensityCopies) {
    const PlaceCase& c = GetParam();
    engine::SceneObject& user = User(R"({"type": "SplinePlacer", "m_spline": "../Path", "m_objectToSpawn": "Prefabs/Marker", "m_density": )" +
                                     std::to_string(c.density) + "}");
    World().Tick(FRAME);
    // The copies are direct children of the placer's object, in path order, so index i here
    // matches index i of the expected parameters.
    const auto& copies = user.GetTransform().Children();
    ASSERT_EQ(copies.size(), c.xs.size());
    // The straight path runs x = 4 (3t - 3t^2 + t^3) with these handles... evaluated here instead.
    Spline& spline = *user.GetTransform().Parent()->Find("Path")->GetSceneObject().GetComponent<Spline>();
    // Copies are even in t, not in distance: t = 0.4 lies at x = 1.55 and t = 0.8 at x = 3.30.
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_TRUE(Vector3::Approximately(copies[i]->Position(), spline.GetPoint(c.xs[i]))) << i;
        EXPECT_EQ(copies[i]->GetSceneObject().Name(), "Marker");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplinePlacerTest,
                         ::testing::Values(PlaceCase{"Default", 3, {0, 1.0f / 3, 2.0f / 3}},
                                           PlaceCase{"Fraction", 2.5f, {0, 0.4f, 0.8f}}, PlaceCase{"One", 1, {0}},
                                           PlaceCase{"None", 0, {}}, PlaceCase{"Negative", -2, {}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SplineDrawingTest, FacingCopiesLookAlongThePath) {
    // Up along the path itself (RIGHT here) leaves no up to keep: the copies still face the path.
    for (const char* direction : {"\"UP\"", "\"RIGHT\"", "\"BACKWARD\""}) {
        SCOPED_TRACE(direction);
        // m_rotationDirection selects the up reference for the turn, not the facing, so the
        // expected forward is +x for all three values.
        engine::SceneObject& user = User(R"({"type": "SplinePlacer", "m_spline": "../Path", "m_objectToSpawn": "Prefabs/Marker",
                                             "m_density": 2, "m_faceDirection": true, "m_rotationDirection": )" +
                                         std::string(direction) + "}");
        World().Tick(FRAME);
        for (engine::Transform* copy : user.GetTransform().Children())
            EXPECT_TRUE(Vector3::Approximately(copy->Forward(), {1, 0, 0})) << copy->Forward().x;
    }
}

// On a bend, from a placer away from the origin, each copy looks along the path where it stands.
TEST_F(SplineDrawingTest, CopiesOnABendFaceThePathWhereTheyStand) {
    // The path leaves along +z and arrives along +x, so the expected facing differs from copy to
    // copy. The path starts at world (10, 0, 5) and the placer stands at (6, 0, 7), so mixing up
    // local and world points would turn the copies the wrong way.
    engine::SceneObject& track = Make(R"({"name": "Bend", "position": [10, 0, 5], "children": [
        {"name": "Path", "components": [{"type": "Spline", "m_points": [[0,0,0], [0,0,2], [1,0,3], [3,0,3]],
                                         "m_modes": ["Free", "Free"], "m_isInWorldSpace": true}]},
        {"name": "User", "position": [-4, 0, 2], "components": [{"type": "SplinePlacer", "m_spline": "../Path",
          "m_objectToSpawn": "Prefabs/Marker", "m_density": 4, "m_faceDirection": true}]}]})");
    Spline& spline = *track.GetTransform().Find("Path")->GetSceneObject().GetComponent<Spline>();
    World().Tick(FRAME);
    const auto& copies = track.GetTransform().Find("User")->Children();
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < copies.size(); ++i) {
        // Four copies stand a quarter apart, the last at t = 0.75.
        float t = static_cast<float>(i) * 0.25f;
        EXPECT_TRUE(Vector3::Approximately(copies[i]->Position(), spline.GetPoint(t))) << i;
        EXPECT_TRUE(Vector3::Approximately(copies[i]->Forward(), spline.GetDirection(t), 1e-3f)) << i;
    }
}

TEST_F(SplineDrawingTest, ADirectionOutsideTheSixAxesIsNoUp) {
    engine::SceneObject& object = Make(R"({"name": "Turned", "rotation": [0, 90, 0]})");
    const engine::Transform& t = object.GetTransform();
    // The yaw of 90 degrees turns the right axis to (0, 0, -1), so its negation is (0, 0, 1).
    EXPECT_TRUE(Vector3::Approximately(ZDGameplay::DirectionAxis::Of(t, 4), {0, 0, 1}));  // LEFT: the negated right axis
    EXPECT_EQ(ZDGameplay::DirectionAxis::Of(t, 9), Vector3::Zero());
    // The index -1 gives a zero up vector, and LookAt must still face the target with it.
    object.GetTransform().LookAt({0, 0, -5}, ZDGameplay::DirectionAxis::Of(t, -1));
    EXPECT_TRUE(Vector3::Approximately(object.GetTransform().Forward(), {0, 0, -1}));
}

TEST_F(SplineDrawingTest, ThePatternDrawerDrawsEachPositionMovementsPath) {
    // The object needs no Pattern: the drawer works from the movements beside it. The ROTATION
    // movement between the two POSITION ones has no path and must neither add a line nor shift the
    // order.
    engine::SceneObject& object = Make(R"({"name": "Patrol", "components": [
        {"type": "PatternMovement", "m_type": "POSITION", "m_initial": [0, 0, 0], "m_end": [3, 0, 0], "m_duration": 1,
         "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
        {"type": "PatternMovement", "m_type": "ROTATION", "m_end": [0, 90, 0], "m_duration": 1,
         "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
        {"type": "PatternMovement", "m_type": "POSITION", "m_initial": [3, 0, 0], "m_end": [3, 0, 5], "m_duration": 1,
         "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}},
        {"type": "PatternDrawer", "m_lineRenderPrefab": "Prefabs/ThickLine"}]})");
    World().Tick(FRAME);
    std::vector<engine::LineRenderer*> lines = object.GetComponentsInChildren<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 2u);
    // A movement's line is just its start and end point, and the lines come in the order of the
    // movements, so the second begins where the first ends.
    EXPECT_EQ(lines[0]->Positions(), (std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(lines[1]->Positions(), (std::vector<Vector3>{{3, 0, 0}, {3, 0, 5}}));
}

}  // namespace
}  // namespace motiontest
