// Quaternion: Euler angles in degrees applied z, then x, then y; round trips; look rotations.
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "support/CasePrinting.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Returning an AssertionResult instead of a bool makes a failing EXPECT_TRUE print both
    // vectors.
    if (Vector3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct OrderCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};
using testsupport::PrintTo;  // rows print their name in listings

class EulerOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Each case gives a different answer in any other order of the three turns.
TEST_P(EulerOrderTest, TurnsAboutZThenXThenY) {
    const OrderCase& c = GetParam();
    // The turned vector pins down the direction of each turn as well as their order. The product
    // below checks the order a second way: the rightmost factor acts first, so y * x * z turns
    // about z, then x, then y.
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) * Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                          Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.euler), composed), 0.01f);
}

// XBeforeY traced: the x turn takes (0, 0, 1) to (0, -1, 0), which the y turn leaves alone. With y
// first it would become (1, 0, 0) and stay there. AllThree runs (1, 0, 0) to (0, 1, 0) to (0, 0,
// 1) and back to (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Turns, EulerOrderTest,
                         ::testing::Values(OrderCase{"XBeforeY", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                                           OrderCase{"ZBeforeY", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           OrderCase{"ZBeforeX", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                                           OrderCase{"AllThree", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTripTest, AnglesComeBackWrappedToZeroTo360) {
    Vector3 in = GetParam();
    Vector3 out = Quaternion::Euler(in).EulerAngles();
    // Compared around the circle: 359.9999 and 0 are the same angle.
    auto apart = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    // The remainder lies between -180 and 180, so -30 going in and 330 coming out are 0 apart.
    EXPECT_LT(apart(out.x, in.x), 2e-2f) << out.x;
    EXPECT_LT(apart(out.y, in.y), 2e-2f) << out.y;
    EXPECT_LT(apart(out.z, in.z), 2e-2f) << out.z;
    // Checked separately, since the comparison around the circle would also accept -30 itself.
    for (float a : {out.x, out.y, out.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

// The x angles stay within 90 degrees of level (275 is -85). Beyond that the same rotation has
// another set of angles: x = 100 equals x = 80 with y and z each turned by 180, so the numbers
// could not be expected back.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{30, 0, 0}, Vector3{0, 45, 0}, Vector3{0, 0, 60},
                                           Vector3{10, 20, 30}, Vector3{-30, 200, 100}, Vector3{80, 300, 359},
                                           Vector3{275, 15, 190}, Vector3{0, -90, 0}, Vector3{45, 135, 225}));

TEST(QuaternionTest, AtGimbalLockTheRotationSurvivesThoughTheAnglesMayNot) {
    // With x at 90 degrees, y and z turn about the same line and only their difference counts:
    // {90, 10, 40} is the same rotation as {90, -30, 0}. So the rebuilt rotations are compared,
    // not the angles.
    for (Vector3 in : {Vector3{90, 30, 0}, Vector3{90, 10, 40}, Vector3{-90, 0, 25}}) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 out = q.EulerAngles();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(out), q), 0.1f) << in.x << " " << in.y << " " << in.z;
    }
}

TEST(QuaternionTest, InverseUndoesAndMultiplicationComposes) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(-40, 5, 70);
    Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(a.Inverse() * (a * v), v));
    // In a product the right-hand rotation acts first.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(75, {0, 1, 0})), 75.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 0.05f);
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirection) {
    // The last two directions are almost or exactly parallel to the up axis, where an up hint
    // gives little or no help in choosing the roll; only forward is checked for them. {1, 1, 1} is
    // not of unit length, hence the Normalized in the comparison.
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, -1, 0.001f}, Vector3{0, 1, 0}}) {
        Quaternion q = Quaternion::LookRotation(dir);
        EXPECT_TRUE(Near(q * Vector3::Forward(), dir.Normalized(), 1e-3f)) << dir.x << " " << dir.y << " " << dir.z;
    }
    // The up hint stays up when it can.
    EXPECT_TRUE(Near(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), {0, 1, 0}));
    // A zero direction has no forward, and the answer is the identity instead of NaNs.
    EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity()), 0.01f);
}

TEST(QuaternionTest, SlerpMovesAtAnEvenAngle) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::AngleAxis(90, {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 0.05f);
    // The quarter point is the telling one. Blending the components in a straight line and
    // normalizing also gives 45 at the middle, but about 21.6 here instead of 22.5.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 2.0f)), 0.0f, 0.05f);  // clamped
}

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenMoveAndInverts) {
    Quaternion r = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, r, {2, 1, 1});
    // Traced: the scale makes (1, 0, 0) into (2, 0, 0), the turn about y into (0, 0, -2), and the
    // move into (1, 2, 1). MultiplyVector leaves out the move and stops at (0, 0, -2).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4({1, 2, 1}), {1, 0, 0}));
    Matrix4x4 id = m * m.Inverse();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(id.m[c][row], c == row ? 1.0f : 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
