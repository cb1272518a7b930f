// The Bezier spline: evaluation by parameter and by arc length, lengths and the closest point,
// the editing rules for knots, handles, modes and loops, and a broken configuration.
#include "motion/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MotionTestWorld.h"
#include "support/CasePrinting.h"

namespace motiontest {
namespace {

using engine::Vector3;
using ZDGameplay::Spline;
using Mode = Spline::BezierControlPointMode;

// Compares axis by axis, so a failure names the axis that is off, although the line it reports is
// in here and not in the calling test.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineTest : public MotionTest {
protected:
    // A spline object with these configured fields ("m_points": ..., ...).
    Spline& MakeSpline(const std::string& fields, const std::string& placement = "") {
        // A comma is put before fields when there are any, while placement has to bring its own
        // leading comma. With no fields the component is just its type, an unconfigured spline.
        return *Make(R"({"name": "Path")" + placement + R"(, "components": [{"type": "Spline")" +
                     (fields.empty() ? "" : ", " + fields) + "}]}")
                    .GetComponent<Spline>();
    }
    // Two straight curves along x, of lengths 1 and 3: (0..1) and (1..4).
    Spline& Uneven(bool distributed) {
        // The handles stand at thirds of each curve, so x runs evenly with the curve's own
        // parameter and expected points follow by simple proportion.
        return MakeSpline(R"("m_points": [[0,0,0], [0.3333333,0,0], [0.6666667,0,0], [1,0,0], [2,0,0], [3,0,0], [4,0,0]],
                            "m_modes": ["Free", "Free", "Free"], "m_distributedEvaluation": )" +
                          std::string(distributed ? "true" : "false"));
    }
    // Two curves with bent handles around the inner knot (3, 0, 0).
    Spline& Bent(const std::string& extra = "") {
        // The handles lie at (-1, 1) and (1, -2) from the inner knot, neither in line nor equally
        // far, so mirroring and aligning give different results. extra follows a list and must
        // start with a comma.
        return MakeSpline(R"("m_points": [[0,0,0], [1,1,0], [2,1,0], [3,0,0], [4,-2,0], [5,-1,0], [6,0,0]],
                            "m_modes": ["Free", "Free", "Free"])" + extra);
    }
};

struct PointCase {
    const char* name;
    bool distributed;
    float t;
    Vector3 expected;
};

class SplinePointTest : public SplineTest, public ::testing::WithParamInterface<PointCase> {};

// Equal shares give each curve half of t; arc-length shares (0.25 and 0.75 here) give equal
// distances for equal steps of t.
TEST_P(SplinePointTest, EvaluatesThePointAtT) {
    const PointCase& c = GetParam();
    Spline& spline = Uneven(c.distributed);
    ExpectNear(spline.GetPoint(c.t), c.expected, 1e-3f);
}

// Raw 0.75 spans 1.5 curves, so it is halfway along the second: 1 + 3 x 0.5 = 2.5. By length,
// 0.125 is half of the first share and gives x = 0.5, while 0.5 lies (0.5 - 0.25) / 0.75, a third,
// into the second: 1 + 3 / 3 = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplinePointTest,
    ::testing::Values(PointCase{"RawStart", false, 0, {0, 0, 0}}, PointCase{"RawHalfIsTheInnerKnot", false, 0.5f, {1, 0, 0}},
                      PointCase{"RawThreeQuarters", false, 0.75f, {2.5f, 0, 0}},
                      PointCase{"RawBelowZeroIsTheStart", false, -0.5f, {0, 0, 0}},
                      PointCase{"RawOneIsTheEnd", false, 1, {4, 0, 0}}, PointCase{"RawAboveOneIsTheEnd", false, 7, {4, 0, 0}},
                      PointCase{"ByLengthQuarterIsTheInnerKnot", true, 0.25f, {1, 0, 0}},
                      PointCase{"ByLengthHalfIsHalfTheDistance", true, 0.5f, {2, 0, 0}},
                      PointCase{"ByLengthEighth", true, 0.125f, {0.5f, 0, 0}},
                      PointCase{"ByLengthBelowZeroIsTheStart", true, -1, {0, 0, 0}},
                      PointCase{"ByLengthOneIsTheEnd", true, 1, {4, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SplineTest, TheResetSplineIsOneStraightCurveAlongX) {
    Spline& spline = MakeSpline("");  // no points configured: reported, then the reset shape
    EXPECT_EQ(spline.ControlPointCount(), 4);
    EXPECT_EQ(spline.CurveCount(), 1);
    ExpectNear(spline.GetPoint(0), {1, 0, 0});
    ExpectNear(spline.GetPoint(0.5f), {2.5f, 0, 0});
    ExpectNear(spline.GetPoint(1), {4, 0, 0});
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_NE(m_problems[0].find("m_points has 0 points"), std::string::npos) << m_problems[0];
    EXPECT_NE(m_problems[0].find("@Path"), std::string::npos);
}

TEST_F(SplineTest, ArcLengthSharesAreMeasuredWhenCreated) {
    Spline& spline = Uneven(true);
    ASSERT_EQ(spline.SegmentDistribution().size(), 2u);
    EXPECT_NEAR(spline.SegmentDistribution()[0], 0.25f, 1e-3f);
    EXPECT_NEAR(spline.SegmentDistribution()[1], 0.75f, 1e-3f);
    // Later edits do not re-measure them.
    spline.SetControlPoint(6, {100, 0, 0});
    // The end now lies at x = 100, which makes the second curve 99 long; measured again, its share
    // would be 0.99.
    EXPECT_NEAR(spline.SegmentDistribution()[1], 0.75f, 1e-3f);
    EXPECT_EQ(m_problems, std::vector<std::string>{});
}

TEST_F(SplineTest, WorldSpaceConvertsPointsOutAndEditsIn) {
    Spline& spline = MakeSpline(R"("m_points": [[1,0,0], [2,0,0], [3,0,0], [4,0,0]], "m_modes": ["Free", "Free"],
                                   "m_isInWorldSpace": true)",
                                R"(, "position": [10, 0, 0], "rotation": [0, 90, 0])");
    ExpectNear(spline.GetPoint(0), {10, 0, -1});  // local x turns to world -z
    ExpectNear(spline.GetPointInternal(0, false), {1, 0, 0});
    spline.SetControlPoint(3, {10, 0, -6});
    // The world point lies 6 along -z from the object, so undoing the placement gives x = 6.
    // GetControlPoint returns local coordinates even for a world-space spline.
    ExpectNear(spline.GetControlPoint(3), {6, 0, 0});
}

// The tangent does not depend on where the spline object stands; its direction is given in the
// frame of the points (the world for a world-space spline).
TEST_F(SplineTest, VelocityIsTheLocalDerivativeAndDirectionItsUnitInThePointsFrame) {
    const std::string fields = R"("m_points": [[1,0,0], [2,0,0], [3,0,0], [4,0,0]], "m_modes": ["Free", "Free"])";
    Spline& atOrigin = MakeSpline(fields);
    // The points are evenly spaced by 1, so the cubic's derivative is 3 x (1, 0, 0) at every t.
    ExpectNear(atOrigin.GetVelocity(0.5f), {3, 0, 0});
    Spline& moved = MakeSpline(fields, R"(, "position": [5, 1, 0], "rotation": [0, 90, 0])");
    ExpectNear(moved.GetVelocity(0.5f), {3, 0, 0});
    ExpectNear(moved.GetVelocity(2), {3, 0, 0});  // t >= 1: the end of the last curve
    ExpectNear(moved.GetDirection(0.5f), {1, 0, 0});
    Spline& world = MakeSpline(fields + R"(, "m_isInWorldSpace": true)", R"(, "position": [5, 1, 0], "rotation": [0, 90, 0])");
    ExpectNear(world.GetDirection(0.5f), {0, 0, -1});
}

TEST_F(SplineTest, LengthsAreChordSumsEitherWayRound) {
    Spline& spline = Bent();
    float forward = spline.GetLengthApproximately(0.2f, 0.8f);
    EXPECT_FLOAT_EQ(spline.GetLengthApproximately(0.8f, 0.2f), forward);
    EXPECT_EQ(spline.GetLengthApproximately(0.4f, 0.4f), 0.0f);
    EXPECT_GT(forward, Vector3::Distance(spline.GetPoint(0.2f), spline.GetPoint(0.8f)));  // it bends
    Spline& straight = Uneven(false);
    EXPECT_NEAR(straight.GetLengthApproximately(0, 1, 100), 4.0f, 1e-3f);
    EXPECT_NEAR(straight.GetLengthApproximately(-3, 9), 4.0f, 1e-3f);  // clamped to 0..1
}

// A range narrower than the float steps at its start: repeated additions of its chord step would
// leave the parameter where it is. The sum ends, with the range's own length.
TEST_F(SplineTest, ALengthOfARangeNarrowerThanTheFloatStepsEnds) {
    Spline& straight = Uneven(false);
    const float a = 0.5f, b = std::nextafter(0.5f, 1.0f);
    for (float accuracy : {50.0f, 1000.0f, 1e30f}) {
        float length = straight.GetLengthApproximately(a, b, accuracy);
        EXPECT_NEAR(length, Vector3::Distance(straight.GetPoint(a), straight.GetPoint(b)), 1e-6f) << accuracy;
    }
    EXPECT_GE(straight.GetLengthApproximately(1e-30f, 2e-30f), 0.0f);
}

struct StepCase {
    float accuracy;
    float step;
};
TEST(SplineStepTest, AccuracyMapsToAClampedStep) {
    // The step is 1 / accuracy held within 0.001..0.2: 100 gives 0.01, 2 would give 0.5 and is cut
    // to 0.2, and 5000 would give 0.0002 and is raised to 0.001. Zero and negative values take the
    // coarsest step.
    for (StepCase c : {StepCase{0, 0.2f}, StepCase{-4, 0.2f}, StepCase{2, 0.2f}, StepCase{100, 0.01f},
                       StepCase{5000, 0.001f}}) {
        EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(c.accuracy), c.step) << c.accuracy;
    }
}

TEST_F(SplineTest, TheClosestSampleStopsJustBelowTheEnd) {
    Spline& spline = Uneven(false);
    float t = 0;
    ExpectNear(spline.FindClosestPoint({-5, 0, 0}, t), {0, 0, 0});
    EXPECT_EQ(t, 0.0f);
    // 101 samples by 0.01: the last one falls just below 1 by rounding, and 1 itself is never sampled.
    spline.FindClosestPoint({50, 0, 0}, t);
    EXPECT_GT(t, 0.99f);
    EXPECT_LT(t, 1.0f);
    // The nearest sample is the inner knot, x = 1 at t = 0.5; the next one, t = 0.51, is already
    // at x = 1.06. The tolerance is a little over half a step.
    spline.FindClosestPoint({1.01f, 0, 0}, t);
    EXPECT_NEAR(t, 0.5f, 0.006f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so no sample can count as the closest. The zero vector
    // returned is also the start of this path; only t = -1 tells that nothing was found.
    ExpectNear(spline.FindClosestPoint({nan, 0, 0}, t), {0, 0, 0});
    EXPECT_EQ(t, -1.0f);
}

TEST_F(SplineTest, MovingAKnotCarriesBothHandles) {
    Spline& open = Bent();
    open.SetControlPoint(3, {3, 2, 0});
    ExpectNear(open.GetControlPoint(2), {2, 3, 0});
    ExpectNear(open.GetControlPoint(4), {4, 0, 0});
    open.SetControlPoint(0, {0, 1, 0});  // the first knot has no handle before it
    ExpectNear(open.GetControlPoint(1), {1, 2, 0});
    open.SetControlPoint(5, {5, 5, 0});  // a handle moves alone
    ExpectNear(open.GetControlPoint(6), {6, 0, 0});
}

TEST_F(SplineTest, InAClosedLoopTheFirstKnotIsTheLastOne) {
    Spline& loop = Bent(R"(, "m_loop": true)");
    // The move is (0, 0, 1): handles 1 and 5 shift by it, while knot 6 ends exactly where knot 0
    // was put.
    loop.SetControlPoint(0, {0, 0, 1});
    ExpectNear(loop.GetControlPoint(1), {1, 1, 1});
    ExpectNear(loop.GetControlPoint(5), {5, -1, 1});  // the handle before the closing knot
    ExpectNear(loop.GetControlPoint(6), {0, 0, 1});   // the closing knot itself
    loop.SetControlPoint(6, {0, 0, 0});
    ExpectNear(loop.GetControlPoint(0), {0, 0, 0});
    ExpectNear(loop.GetControlPoint(1), {1, 1, 0});
    ExpectNear(loop.GetControlPoint(5), {5, -1, 0});
}

TEST_F(SplineTest, ClosingTheLoopJoinsTheEndsAndTheirModes) {
    Spline& spline = Bent();
    spline.SetControlPointMode(0, Mode::Mirrored);
    spline.SetLoop(true);
    EXPECT_TRUE(spline.Loop());
    // Knot 0 and its mode win. The last knot leaves (6, 0, 0) for the origin without carrying
    // handle 5, which would otherwise end at (-1, -1, 0).
    ExpectNear(spline.GetControlPoint(6), spline.GetControlPoint(0));
    EXPECT_EQ(spline.GetControlPointMode(6), Mode::Mirrored);
    // Knot 0 is now an inner knot: the handle before the seam stays, the one after it mirrors it.
    ExpectNear(spline.GetControlPoint(5), {5, -1, 0});
    ExpectNear(spline.GetControlPoint(1), {-5, 1, 0});
    spline.SetControlPointMode(6, Mode::Aligned);
    EXPECT_EQ(spline.GetControlPointMode(0), Mode::Aligned);
}

struct ModeCase {
    const char* name;
    int index;        // the point the mode is set through
    Mode mode;
    int moved;        // the handle that follows, -1 for none
    Vector3 expected; // where it ends
};
using testsupport::PrintTo;  // rows print their name in listings
class SplineModeTest : public SplineTest, public ::testing::WithParamInterface<ModeCase> {};

// The handle the mode is set through stays and the opposite one gives way; set through the knot,
// the handle before it stays. Mirrored: 2 x (3, 0) - (2, 1) = (4, -1). Aligned keeps the moved
// handle's distance from the knot, sqrt(1 + 4) = 2.236, and lays it along (1, -1) / sqrt(2),
// ending near (4.58, -1.58).
TEST_P(SplineModeTest, TheHandleOnTheOtherSideFollows) {
    const ModeCase& c = GetParam();
    Spline& spline = Bent();
    std::vector<Vector3> before = spline.Points();
    spline.SetControlPointMode(c.index, c.mode);
    EXPECT_EQ(spline.GetControlPointMode(c.index), c.mode);
    // Every point is compared, so moving a knot or the wrong handle fails too. With moved at -1
    // nothing may change and expected is not read.
    for (int i = 0; i < spline.ControlPointCount(); ++i) {
        if (i == c.moved)
            ExpectNear(spline.GetControlPoint(i), c.expected);
        else
            ExpectNear(spline.GetControlPoint(i), before[static_cast<size_t>(i)]);
    }
}

// Handles around the inner knot (3, 0, 0): (2, 1, 0) before, (4, -2, 0) after.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineModeTest,
    ::testing::Values(ModeCase{"MirroredAtTheKnot", 3, Mode::Mirrored, 4, {4, -1, 0}},
                      ModeCase{"MirroredAtTheHandleBefore", 2, Mode::Mirrored, 4, {4, -1, 0}},
                      ModeCase{"MirroredAtTheHandleAfter", 4, Mode::Mirrored, 2, {2, 2, 0}},
                      ModeCase{"AlignedKeepsTheDistance", 3, Mode::Aligned, 4, {3 + 2.2360680f * 0.7071068f, -2.2360680f * 0.7071068f, 0}},
                      ModeCase{"FreeMovesNothing", 3, Mode::Free, -1, {}},
                      ModeCase{"FirstKnotOfAnOpenPath", 0, Mode::Mirrored, -1, {}},
                      ModeCase{"LastKnotOfAnOpenPath", 6, Mode::Mirrored, -1, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SplineTest, AKnotIsInsertedInTheMiddleOfACurvesChord) {
    Spline& spline = MakeSpline(R"("m_points": [[1,0,0], [2,0,0], [3,0,0], [4,0,0]], "m_modes": ["Free", "Aligned"])");
    // The index is the place the new knot takes among the knots. These have no curve to split, so
    // the call leaves the points alone and does not throw.
    for (int outside : {0, 2, -1}) {
        spline.AddPointAtIndex(outside);
        EXPECT_EQ(spline.ControlPointCount(), 4) << outside;
    }
    spline.AddPointAtIndex(1);
    ASSERT_EQ(spline.ControlPointCount(), 7);
    // The chord runs from x = 1 to x = 4, so the new knot lands at 2.5 with handles one unit to
    // either side. The old handles at 2 and 3 stay put, which is why x steps back from 2 to 1.5.
    std::vector<Vector3> expected{{1, 0, 0}, {2, 0, 0}, {1.5f, 0, 0}, {2.5f, 0, 0}, {3.5f, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < 7; ++i) ExpectNear(spline.GetControlPoint(i), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(spline.GetControlPointMode(6), Mode::Aligned);  // the new last entry copies the old last
    // The modes go from Free, Aligned to Free, Aligned, Aligned. Point i uses entry (i + 1) / 3,
    // so the new knot, point 3, reads the entry that belonged to the old last knot.
    EXPECT_EQ(spline.GetControlPointMode(3), Mode::Aligned);  // entries are not shifted
}

TEST_F(SplineTest, EditingOutsideThePointsIsAnError) {
    Spline& spline = Uneven(false);
    EXPECT_THROW(spline.GetControlPoint(7), std::out_of_range);
    EXPECT_THROW(spline.SetControlPoint(-1, {}), std::out_of_range);
    // Points() lets a caller cut the list below the four points one curve needs, so GetPoint has
    // to notice it when it evaluates. std::out_of_range is a logic_error as well and would also
    // pass here.
    spline.Points().resize(2);
    EXPECT_THROW(spline.GetPoint(0.5f), std::logic_error);
}

TEST_F(SplineTest, ABrokenConfigurationIsReportedAndEvaluatesSafely) {
    Spline& extra = MakeSpline(R"("m_points": [[0,0,0], [1,0,0], [2,0,0], [3,0,0], [9,9,9]], "m_modes": ["Free"])");
    // Whole curves take 3n + 1 points, so the fifth is dropped and the stray (9, 9, 9) does not
    // become the end of the path.
    EXPECT_EQ(extra.ControlPointCount(), 4);
    EXPECT_EQ(extra.GetControlPointMode(3), Mode::Free);
    ExpectNear(extra.GetPoint(1), {3, 0, 0});
    ASSERT_EQ(m_problems.size(), 2u);
    EXPECT_NE(m_problems[0].find("m_points has 5 points"), std::string::npos) << m_problems[0];
    EXPECT_NE(m_problems[1].find("m_modes has 1 entries for 2 knots"), std::string::npos) << m_problems[1];
}

TEST(SplineFormulaTest, BezierFormulas) {
    Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    struct Row {
        float u;
        Vector3 quadratic, quadraticSlope, cubic, cubicSlope;
    };
    // At u = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8: x = (3 + 9 + 4) / 8 = 2 and y = (6 + 6)
    // / 8 = 1.5. At u = 2 the quadratic slope is 2 x (-(1, 2) + 2 x (2, 0)) = (6, -4), while the
    // other three results equal those for u = 1.
    for (const Row& r : {Row{0, p0, {2, 4, 0}, p0, {3, 6, 0}}, Row{1, p2, {4, 0, 0}, p3, {3, -6, 0}},
                         Row{0.5f, {1.25f, 1.5f, 0}, {3, 2, 0}, {2, 1.5f, 0}, {4.5f, 0, 0}},
                         Row{2, p2, {6, -4, 0}, p3, {3, -6, 0}}}) {  // u past 1: only the quadratic slope goes on
        SCOPED_TRACE(r.u);
        ExpectNear(Spline::QuadraticPoint(p0, p1, p2, r.u), r.quadratic);
        ExpectNear(Spline::QuadraticFirstDerivative(p0, p1, p2, r.u), r.quadraticSlope);
        ExpectNear(Spline::CubicPoint(p0, p1, p2, p3, r.u), r.cubic);
        ExpectNear(Spline::CubicFirstDerivative(p0, p1, p2, p3, r.u), r.cubicSlope);
    }
}

}  // namespace
}  // namespace motiontest
