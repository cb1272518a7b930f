/*
 * Evaluates, measures and edits a path of cubic Bezier curves joined end to end, where
 * neighbouring curves share a knot: points 0 to 3 form the first curve, 3 to 6 the second.
 * Creation repairs the configured points and modes, then measures each curve's share of the
 * length. Point evaluation can turn t into a curve parameter through those shares, and then finds
 * the curve and the place within it. Edits move a knot together with its handles and then restore
 * the knot's mode; in a loop the first and last knots are kept as one.
 */
#include "motion/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/scene/World.h"

namespace ZDGameplay {

using engine::Vector3;

void Spline::Describe(engine::ComponentType<Spline>& type) {
    type.Field("m_points", &Spline::m_points)
        .Field("m_modes", &Spline::m_modes)
        .Field("m_loop", &Spline::m_loop)
        .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
        .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace)
        .Field("m_showDirection", &Spline::m_showDirection)
        .Field("m_directionColour", &Spline::m_directionColour)
        .Field("m_stepsPerCurve", &Spline::m_stepsPerCurve)
        .Field("m_directionScale", &Spline::m_directionScale)
        .Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected);
}

// The repair has to come first: measuring evaluates the path, which throws with fewer than four
// points, and the shares are counted per curve.
void Spline::OnCreate() {
    CheckConfiguration();
    CalculateDistribution();
}

// A level's broken spline must not take the level down: it is reported and given a shape that
// evaluates.
void Spline::CheckConfiguration() {
    engine::Log& log = GetWorld().GetLog();
    const size_t count = m_points.size();
    // Each curve adds three points to the first knot, so 4, 7 and 10 are whole paths. With 8
    // points the remainder is 1 and the list is cut to 7.
    if (count < 4 || (count - 1) % 3 != 0) {
        log.Write(engine::LogLevel::Error,
                  "Spline: m_points has " + std::to_string(count) +
                      " points; a spline needs 3 per curve plus 1 (at least 4)" +
                      (count < 4 ? ", so it is the straight reset spline" : ", so the points after the last whole curve are dropped"),
                  &GetSceneObject());
        if (count < 4)
            Reset();
        else
            m_points.resize(count - (count - 1) % 3);
    }
    // Counted after the points have been repaired, so the modes are matched to the curves that
    // remain.
    const size_t knots = static_cast<size_t>(CurveCount()) + 1;
    if (m_modes.size() != knots) {
        log.Write(engine::LogLevel::Error,
                  "Spline: m_modes has " + std::to_string(m_modes.size()) + " entries for " + std::to_string(knots) +
                      " knots; missing ones are Free, extra ones are dropped",
                  &GetSceneObject());
        m_modes.resize(knots, BezierControlPointMode::Free);
    }
}

// ---------------------------------------------------------------------------------------------
// Evaluation

void Spline::RequireCurve() const {
    // Callers index from the point count minus 4, which would wrap round as an unsigned number on
    // a shorter list.
    if (m_points.size() < 4)
        throw std::logic_error("spline on '" + GetSceneObject().Path() + "' has " + std::to_string(m_points.size()) +
                               " control points: no curve to evaluate");
}

// Splits p into a curve and a place u on it. With two curves, p = 0.75 gives x = 1.5, so the curve
// starts at point 3 and u is 0.5. At p = 1 the cap on k keeps the last curve, with u = 1, instead
// of reading past the points.
Spline::CurvePlace Spline::PlaceOf(float p) const {
    const int n = CurveCount();
    p = std::clamp(p, 0.0f, 1.0f);
    float x = p * static_cast<float>(n);
    int k = std::min(static_cast<int>(x), n - 1);
    return {static_cast<size_t>(3 * k), x - static_cast<float>(k)};
}

// Walks the shares: the curve k whose running sum first reaches t, then t's place within it.
float Spline::DistributedParameter(float t) const {
    // Example: with shares 0.25 and 0.75, t = 0.5 falls in the second curve, a third of the way
    // in, which gives 0.5 + 0.333 / 2 = 0.667. Without shares, t passes through unchanged.
    const size_t n = m_segmentDistribution.size();
    if (n == 0) return t;
    size_t k = 0;
    float previous = 0;
    float sum = m_segmentDistribution[0];
    // The bound on k matters when rounding leaves the sum of the shares below t: the walk then
    // stays on the last curve, and PlaceOf clamps a result beyond 1.
    while (sum < t && k + 1 < n) {
        ++k;
        previous = sum;
        sum = previous + m_segmentDistribution[k];
    }
    const float share = m_segmentDistribution[k];
    // A curve of no length would divide by zero; it counts as already passed.
    const float within = share > 0 ? (t - previous) / share : 1.0f;
    const float curves = static_cast<float>(n);
    return static_cast<float>(k) / curves + within / curves;
}

Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    RequireCurve();
    // The end is taken directly from the last curve, so t = 1 hits the last knot exactly even when
    // the shares do not add up to 1.
    CurvePlace place = t >= 1 ? CurvePlace{m_points.size() - 4, 1.0f}
                              : PlaceOf(distributedEvaluation ? DistributedParameter(t) : t);
    return CubicPoint(m_points[place.first], m_points[place.first + 1], m_points[place.first + 2],
                      m_points[place.first + 3], place.u);
}

Vector3 Spline::GetPoint(float t) const {
    Vector3 local = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? GetTransform().TransformPoint(local) : local;
}

// The derivative is taken by the place u within one curve, in the spline's local space, and is not
// scaled by the number of curves.
Vector3 Spline::GetVelocity(float t) const {
    RequireCurve();
    CurvePlace place = t >= 1 ? CurvePlace{m_points.size() - 4, 1.0f} : PlaceOf(t);
    return CubicFirstDerivative(m_points[place.first], m_points[place.first + 1], m_points[place.first + 2],
                                m_points[place.first + 3], place.u);
}

Vector3 Spline::GetDirection(float t) const {
    Vector3 velocity = GetVelocity(t);
    // A velocity is a difference of points, so it is transformed as a vector, without the object's
    // position.
    return (m_isInWorldSpace ? GetTransform().TransformVector(velocity) : velocity).Normalized();
}

// Sums straight chords in local space. The two ends may come in either order and are limited to
// 0..1; accuracy 100 makes steps of a hundredth of the range.
float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    const float a = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float b = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    const float increment = (b - a) * AccuracyToStepSize(accuracy);
    float length = 0;
    // Measured on the plain parameter, because the shares are themselves computed from these
    // lengths.
    Vector3 previous = GetPointInternal(a, false);
    for (float t = a + increment; t < b;) {
        Vector3 point = GetPointInternal(t, false);
        length += Vector3::Distance(previous, point);
        previous = point;
        // A range narrower than the float steps at t: the sum would stand still for ever.
        float next = t + increment;
        if (!(next > t)) break;
        t = next;
    }
    // The last chord closes the gap to b, whatever part of a step the loop left over.
    return length + Vector3::Distance(previous, GetPointInternal(b, false));
}

// Returns the nearest sample without refining between samples; on a tie the smaller t wins. The
// distance is taken to GetPoint, so worldPos must be in the space that GetPoint returns.
Vector3 Spline::FindClosestPoint(const Vector3& worldPos, float& normalizedT, float accuracy) const {
    normalizedT = -1;
    float best = std::numeric_limits<float>::infinity();
    Vector3 result;
    const float step = AccuracyToStepSize(accuracy);
    for (float t = 0; t < 1; t += step) {
        Vector3 q = GetPoint(t);
        float d = (worldPos - q).SqrMagnitude();
        if (d < best) {
            best = d;
            normalizedT = t;
            result = q;
        }
    }
    return result;
}

// Each curve measured with its own chords against the whole path measured once, so the shares
// need not add up to exactly 1. A path of no length has no shares to speak of: equal ones.
void Spline::CalculateDistribution() {
    const int n = CurveCount();
    m_segmentDistribution.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    if (n <= 0) return;
    const float total = GetLengthApproximately(0, 1, 100);
    const float each = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // With three curves, the second is measured from 1/3 to 2/3. Curve lengths of 1 and 3 on a
        // path of 4 give shares of 0.25 and 0.75.
        float length = GetLengthApproximately(static_cast<float>(i) * each, static_cast<float>(i + 1) * each, 100);
        m_segmentDistribution[static_cast<size_t>(i)] = total > 0 ? length / total : each;
    }
}

// Accuracy is roughly the number of steps: 100 gives 0.01. Anything up to 5 gives the coarsest
// step, 0.2, and anything from 1000 the finest, 0.001, so the step is never zero.
float Spline::AccuracyToStepSize(float accuracy) {
    if (accuracy <= 0) return 0.2f;
    return std::clamp(1.0f / accuracy, 0.001f, 0.2f);
}

// ---------------------------------------------------------------------------------------------
// Bezier formulas

Vector3 Spline::QuadraticPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float r = 1 - u;
    return p0 * (r * r) + p1 * (2 * r * u) + p2 * (u * u);
}

Vector3 Spline::QuadraticFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, float u) {
    return (p1 - p0) * (2 * (1 - u)) + (p2 - p1) * (2 * u);
}

Vector3 Spline::CubicPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float r = 1 - u;
    // The weights add up to 1; at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At u = 0 and u = 1 only
    // the end knot counts.
    return p0 * (r * r * r) + p1 * (3 * r * r * u) + p2 * (3 * r * u * u) + p3 * (u * u * u);
}

Vector3 Spline::CubicFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                     float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float r = 1 - u;
    // At u = 0 this is three times the first handle's offset from its knot, so the path leaves a
    // knot towards its handle.
    return (p1 - p0) * (3 * r * r) + (p2 - p1) * (6 * r * u) + (p3 - p2) * (3 * u * u);
}

// ---------------------------------------------------------------------------------------------
// Editing

size_t Spline::Index(int index) const {
    // Tested while still signed, since a negative index would turn into a huge one in the cast.
    if (index < 0 || index >= ControlPointCount())
        throw std::out_of_range("spline on '" + GetSceneObject().Path() + "': control point " + std::to_string(index) +
                                " of " + std::to_string(ControlPointCount()));
    return static_cast<size_t>(index);
}

// Gives the stored local point, with no transform applied.
Vector3 Spline::GetControlPoint(int index) const { return m_points[Index(index)]; }

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const {
    // A knot and its two handles share one mode: points 2, 3 and 4 all map to mode 1, points 0 and
    // 1 to mode 0.
    return m_modes.at(static_cast<size_t>((index + 1) / 3));
}

void Spline::SetControlPoint(int index, const Vector3& point) {
    const size_t i = Index(index);
    // Points are stored locally, so a world-space spline takes its input in world space and
    // converts it here.
    const Vector3 local = m_isInWorldSpace ? GetTransform().InverseTransformPoint(point) : point;
    if (i % 3 == 0)
        MoveKnot(i, local);
    else
        m_points[i] = local;
    // Moving a handle can break the knot's mode, so the opposite handle is adjusted afterwards.
    EnforceMode(index);
}

// A knot carries both its handles by the same displacement; in a closed loop knot 0 and the
// closing knot are one point with the handles on both sides of the seam.
void Spline::MoveKnot(size_t index, const Vector3& point) {
    const size_t last = m_points.size() - 1;
    // Taken before the knot is overwritten, as the handles need the displacement from its old
    // place.
    const Vector3 delta = point - m_points[index];
    if (m_loop && index == 0) {
        m_points[1] += delta;
        m_points[last - 1] += delta;
        m_points[last] = point;
    } else if (m_loop && index == last) {
        m_points[0] = point;
        m_points[1] += delta;
        m_points[index - 1] += delta;
    } else if (m_loop) {
        m_points[index - 1] += delta;
        m_points[index + 1] += delta;
    } else {
        // The end knots of an open path have a handle on one side only.
        if (index > 0) m_points[index - 1] += delta;
        if (index + 1 < m_points.size()) m_points[index + 1] += delta;
    }
    m_points[index] = point;
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (!loop || m_points.empty() || m_modes.empty()) return;
    m_modes.back() = m_modes.front();
    // Moving knot 0 to where it already is shifts no handle; its effect is to put the last knot
    // onto the first.
    MoveKnot(0, m_points[0]);
    // For index 0 the handle before the seam stays, and point 1 is the one moved to suit the mode.
    EnforceMode(0);
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const size_t m = static_cast<size_t>((index + 1) / 3);
    m_modes.at(m) = mode;
    // The first and last knots of a loop are one point, so their modes are changed together.
    if (m_loop) {
        if (m == 0)
            m_modes.back() = mode;
        else if (m == m_modes.size() - 1)
            m_modes.front() = mode;
    }
    EnforceMode(index);
}

// Keeps the handle on the side of `index` and moves the other one to satisfy the knot's mode.
void Spline::EnforceMode(int index) {
    const int m = (index + 1) / 3;
    const BezierControlPointMode mode = m_modes.at(static_cast<size_t>(m));
    const int lastMode = static_cast<int>(m_modes.size()) - 1;
    // Nothing to do for a free knot, or for an end of an open path, which has no second handle to
    // match.
    if (mode == BezierControlPointMode::Free || (!m_loop && (m == 0 || m == lastMode))) return;
    const int count = ControlPointCount();
    const int middle = 3 * m;
    // Neighbours wrap over the seam and skip the duplicated knot: with 7 points, the handle before
    // knot 0 is point 5 and the one after knot 6 is point 1.
    auto before = [&](int i) { return i < 0 ? count - 2 : i; };
    auto after = [&](int i) { return i >= count ? 1 : i; };
    int fixed = 0;
    int enforced = 0;
    // The knot itself counts as the side before it. For knot 3, index 2 or 3 keeps point 2 and
    // moves point 4; index 4 does the reverse.
    if (index <= middle) {
        fixed = before(middle - 1);
        enforced = after(middle + 1);
    } else {
        fixed = after(middle + 1);
        enforced = before(middle - 1);
    }
    const Vector3 knot = m_points[static_cast<size_t>(middle)];
    Vector3 tangent = knot - m_points[static_cast<size_t>(fixed)];
    // Aligned keeps the moved handle's own distance; otherwise it takes the fixed one's. With the
    // knot at x = 4, the fixed handle at 3 and the other at 6, Aligned leaves it at 6, and
    // mirroring puts it at 5.
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.Normalized() * Vector3::Distance(knot, m_points[static_cast<size_t>(enforced)]);
    m_points[static_cast<size_t>(enforced)] = knot + tangent;
}

void Spline::AddPointAtIndex(int point) {
    // The index names the knot that ends the curve to split, so 0 has no curve before it and is
    // ignored, as is an index past the last knot.
    if (point <= 0 || 3 * point > ControlPointCount()) return;
    const size_t k = static_cast<size_t>(3 * point);
    const Vector3 mid = (m_points[k - 3] + m_points[k]) * 0.5f;
    const Vector3 side{1, 0, 0};
    // Inserting before the end knot's handle leaves both old outer handles in place. On a path of
    // 4 points, point = 1 puts the new points at 2, 3 and 4, with the new knot at 3.
    const auto at = m_points.begin() + static_cast<std::ptrdiff_t>(k - 1);
    m_points.insert(at, {mid - side, mid, mid + side});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    // Restores the rule that a loop's last knot and mode equal its first.
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

void Spline::InitSpline() {
    if (m_points.empty()) Reset();
}

void Spline::Reset() {
    // One straight curve with evenly spaced handles, so x = 1 + 3u and the speed along it is
    // constant. Its two knots need the two modes set below.
    m_points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

}  // namespace ZDGameplay
